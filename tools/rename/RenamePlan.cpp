/*
 * Lists a dry run of the tree renamer and later renames that list. dryRun walks the paths and
 * records each reported rename, skip and failure, together with the identity of the file that each
 * old name named then. apply renames only Rename entries, and only when the old name still names
 * that same file and still converts to the listed new path. Recorder is the report both functions
 * use: it appends to one Listing and turns a set stop flag into the listing's stopped mark.
 */
#include "tools/rename/RenamePlan.h"

#include "tools/rename/TreeRenamer.h"

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace RenamePlan {

const char* const kChangedSince =
    "no longer names what was listed (moved, deleted or replaced since); left as it is";

namespace {

// What `name` (in `dirFd`; a symbolic link itself) names now, or nothing.
std::optional<Entry::Identity> identify(int dirFd, const char* name) {
    struct statx st;
    // The birth time is asked for but kept only when stx_mask shows the file system returned it.
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME, &st) != 0)
        return std::nullopt;
    Entry::Identity id;
    // The device is rebuilt from its major and minor numbers so that it compares as a dev_t.
    id.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    id.inode = st.stx_ino;
    id.born = (st.stx_mask & STATX_BTIME) != 0;
    if (id.born) {
        id.bornSeconds = st.stx_btime.tv_sec;
        id.bornNanoseconds = st.stx_btime.tv_nsec;
    }
    id.folder = S_ISDIR(st.stx_mode);
    return id;
}

// Keeps what a walk reports; in a dry run, also the file each name to rename names now.
class Recorder : public RenameReport {
public:
    Recorder(Listing& listing, bool identify, const std::atomic<bool>* stop)
        : listing_(listing), identify_(identify), stop_(stop) {}

    void examined() override { ++listing_.examined; }
    void renamed(std::string_view oldPath, std::string_view newPath,
                 const std::string& differences) override {
        Entry entry{
            Entry::Kind::Rename, std::string(oldPath), std::string(newPath), {}, differences, {}};
        if (identify_)
            entry.identity = identify(AT_FDCWD, entry.path.c_str()).value_or(Entry::Identity{});
        listing_.entries.push_back(std::move(entry));
    }
    void skipped(std::string_view path, const std::string& why) override {
        listing_.entries.push_back({Entry::Kind::Skipped, std::string(path), {}, why, {}, {}});
    }
    void failed(std::string_view path, const std::string& why) override {
        listing_.entries.push_back({Entry::Kind::Failed, std::string(path), {}, why, {}, {}});
    }
    bool stopRequested() const override {
        if (stop_ == nullptr || !stop_->load(std::memory_order_relaxed))
            return false;
        // The listing is marked at the moment a stop is seen, so a caller can tell the walk ended
        // early.
        listing_.stopped = true;
        return true;
    }

private:
    Listing& listing_;
    bool identify_;
    const std::atomic<bool>* stop_;
};

} // namespace

bool Entry::Identity::sameFile(const Identity& other) const {
    // Inode 0 marks an unidentified file and never matches. Birth times are compared only when
    // both sides have one, so a file system without them falls back to device and inode.
    if (inode == 0 || device != other.device || inode != other.inode || folder != other.folder)
        return false;
    return !born || !other.born ||
           (bornSeconds == other.bornSeconds && bornNanoseconds == other.bornNanoseconds);
}

std::size_t Listing::count(Entry::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [kind](const Entry& e) { return e.kind == kind; }));
}

Listing dryRun(const NameConverter& converter, const std::vector<std::string>& paths,
               const std::atomic<bool>& stop) {
    Listing listing;
    Recorder recorder(listing, true, &stop);
    TreeRenamer renamer(converter, recorder, false, true);
    for (const std::string& path : paths) {
        // Checked before each path, so a stop set between paths ends the loop.
        if (recorder.stopRequested())
            break;
        renamer.run(path);
    }
    return listing;
}

Listing apply(const NameConverter& converter, const Listing& plan) {
    Listing outcome;
    // No stop flag and no identification: apply renames the whole list, and the identities it
    // compares come from the plan.
    Recorder recorder(outcome, false, nullptr);
    TreeRenamer renamer(converter, recorder, true, false);
    for (const Entry& entry : plan.entries) {
        if (entry.kind != Entry::Kind::Rename)
            continue;
        recorder.examined();
        // The walk names each entry as its folder's path (ending with '/', or empty) and a name.
        const std::size_t slash = entry.path.rfind('/');
        const std::string folderPath =
            slash == std::string::npos ? std::string() : entry.path.substr(0, slash + 1);
        const std::string oldName = entry.path.substr(folderPath.size());
        const int dirFd =
            ::open(folderPath.empty() ? "." : folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const std::optional<Entry::Identity> now =
            dirFd < 0 ? std::nullopt : identify(dirFd, oldName.c_str());
        // The entry is skipped if its folder cannot be opened or the name is gone, if the name now
        // names a different file, or if the converter now gives a different new path.
        if (!now || !now->sameFile(entry.identity) ||
            folderPath + converter.convert(oldName) != entry.newPath)
            recorder.skipped(entry.path, kChangedSince);
        else
            renamer.renameNamed(dirFd, folderPath, oldName, entry.identity.folder);
        if (dirFd >= 0)
            ::close(dirFd);
    }
    return outcome;
}

} // namespace RenamePlan
