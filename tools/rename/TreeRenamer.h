#pragma once
// Walks the given paths and renames every name whose converted form differs. One pass:
// each folder is read once, to the end, before any name in it changes; a folder's contents
// are handled before the folder itself. The walk keeps its own stack, not the call stack: it
// goes kMaxDepth folders deep and reports the folders below as left. Memory holds the open
// folders along one path (about 32 KiB each) and, for each, the names in it that change
// (NameBatch).

#include "tools/rename/NameBatch.h"
#include "tools/rename/NameConverter.h"
#include "tools/rename/RenameReport.h"

#include <set>
#include <string>
#include <sys/types.h>
#include <tuple>
#include <vector>

class TreeRenamer {
public:
    // Beyond any path the system can name (PATH_MAX is 4096 bytes).
    static constexpr std::size_t kMaxDepth = 4096;

    TreeRenamer(const NameConverter& converter, RenameReport& reporter, bool apply, bool recursive);

    // One command-line path: with recursion, the contents of a folder (never through a
    // symbolic link), then the path's own last name.
    void run(const std::string& argument);

    // One name `oldName` of the folder `dirFd` (shown as `folderPath`, which ends with '/' or
    // is empty) renamed to its converted form as a run with --apply renames it, told to the
    // report the same way; for a renamer made with `apply`. For a plan made by a dry run and
    // applied later (RenamePlan).
    void renameNamed(int dirFd, std::string_view folderPath, std::string_view oldName, bool folder);

private:
    struct Candidate {
        std::string_view oldName;
        std::string newName;
        bool folder;
    };

    std::string wouldBecome(const Candidate& c) const;
    void walkFolder(int fd, std::string& path);
    bool wasRenamedEarlier(const std::string& path) const;
    void consider(NameBatch& batch, std::string_view name, bool folder, std::string_view path);
    void renameAll(int dirFd, std::string_view folderPath, const NameBatch& batch,
                   bool fromArguments);
    void renameOne(int dirFd, std::string_view folderPath, const Candidate& c, bool fromArguments,
                   int writableError, long nameMax);

    const NameConverter& converter_;
    RenameReport& reporter_;
    bool apply_;
    bool recursive_;
    // Dry run: names that renames of earlier command-line paths would have taken, so that a
    // later one is reported as the run with --apply would report it.
    std::set<std::tuple<dev_t, ino_t, std::string>> claimed_;
    // Dry run: the folders, and the command-line paths, that it would have renamed.
    std::set<std::pair<dev_t, ino_t>> renamedEarlier_;
};
