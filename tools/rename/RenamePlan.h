#pragma once
// A dry run kept as a list, and that list renamed later exactly as it was shown: for a window
// that shows what would change and renames on the user's word. A name that no longer names
// the file that was listed is skipped, and nothing that was not listed is renamed; each rename
// follows the renamer's rules (TreeRenamer::renameNamed).

#include "tools/rename/NameConverter.h"
#include "tools/rename/RenameReport.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace RenamePlan {

struct Entry {
    enum class Kind { Rename, Skipped, Failed };
    Kind kind;
    std::string path;        // as the walk named it: a path given, or a folder's path and a name
    std::string newPath;     // Rename: the path after the rename
    std::string why;         // Skipped and Failed: the renamer's reason
    std::string differences; // Rename: the code points that change, as the renamer writes them
    // Rename in a dry run: the file the old name named then, and whether it was a folder.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        // When the file system keeps it: the file's birth, which tells a new file from an old
        // one whose inode number it was given again.
        bool born = false;
        std::int64_t bornSeconds = 0;
        std::uint32_t bornNanoseconds = 0;
        bool folder = false;

        bool sameFile(const Identity& other) const;
    };
    Identity identity;
};

// Every entry a walk reported, in its order (a folder's contents before the folder).
struct Listing {
    std::vector<Entry> entries;
    std::uint64_t examined = 0;
    bool stopped = false; // the walk ended early on request; the listing is incomplete

    std::size_t count(Entry::Kind kind) const;
};

// The dry run of the renamer over `paths`, folders walked with their contents (-r). `stop`,
// once true, ends the walk early.
Listing dryRun(const NameConverter& converter, const std::vector<std::string>& paths,
               const std::atomic<bool>& stop);

// Renames each Rename entry of `plan`, in its order, whose old name still names the file that
// the dry run saw; the others are skipped with the reason. What happened, as a listing.
Listing apply(const NameConverter& converter, const Listing& plan);

// The reason given for an entry whose name changed on disk since the dry run.
extern const char* const kChangedSince;

} // namespace RenamePlan
