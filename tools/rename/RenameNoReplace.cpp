#include "tools/rename/RenameNoReplace.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RenameNoReplace {
namespace {

// The fallback claims a folder's new name with an empty folder of this mode: no one else
// makes such a folder, so a rerun can tell it was left by an interrupted rename.
constexpr mode_t kPlaceholderMode = 0;

std::function<void()>& betweenSteps() {
    static std::function<void()> hook;
    return hook;
}

void runBetweenSteps() {
    if (betweenSteps())
        betweenSteps()();
}

bool statName(int dirFd, const std::string& name, struct stat& st) {
    return ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the folder lists both names as they are spelled: a file system that does not tell
// the two apart lists one, and then the two are one entry, never to be unlinked.
bool bothListed(int dirFd, const std::string& a, const std::string& b) {
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return false;
    }
    bool seenA = false, seenB = false;
    while (const dirent* entry = ::readdir(dir)) {
        seenA = seenA || a == entry->d_name;
        seenB = seenB || b == entry->d_name;
    }
    ::closedir(dir);
    return seenA && seenB;
}

bool isPlaceholder(const struct stat& st) {
    return S_ISDIR(st.st_mode) && (st.st_mode & 07777) == kPlaceholderMode &&
           st.st_uid == ::geteuid() && st.st_nlink <= 2;
}

bool isEmptyFolder(int dirFd, const std::string& name) {
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES; // the placeholder itself cannot be read by its owner
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return false;
    }
    bool empty = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view n = entry->d_name;
        if (n != "." && n != "..") {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    return empty;
}

// The second step for a file: the old name goes only while it still names the file that was
// linked, so that a newer file saved under it by another program stays.
int unlinkOld(int dirFd, const std::string& from, const std::string& to,
              const struct stat& linked) {
    struct stat now;
    if (!statName(dirFd, from, now))
        return errno == ENOENT ? 0 : errno; // already gone: the new name is the only one
    if (!sameFile(now, linked)) {
        // Our second name of the earlier file goes, unless that too has changed meanwhile.
        struct stat ours;
        if (statName(dirFd, to, ours) && sameFile(ours, linked))
            ::unlinkat(dirFd, to.c_str(), 0);
        return kReplacedMeanwhile;
    }
    if (::unlinkat(dirFd, from.c_str(), 0) != 0) {
        const int error = errno;
        ::unlinkat(dirFd, to.c_str(), 0);
        return error;
    }
    return 0;
}

// For file systems without RENAME_NOREPLACE: the new name is taken by an operation that
// fails when it exists, and the old one is then moved or removed.
int fallback(int dirFd, const std::string& from, const std::string& to) {
    struct stat st;
    if (!statName(dirFd, from, st))
        return errno;
    if (S_ISDIR(st.st_mode)) {
        // An empty folder holds the name; renaming a folder onto an empty folder replaces it
        // in one step, and fails if something has been put into it meanwhile.
        if (::mkdirat(dirFd, to.c_str(), kPlaceholderMode) != 0)
            return errno;
        runBetweenSteps();
        if (::renameat(dirFd, from.c_str(), dirFd, to.c_str()) != 0) {
            const int error = errno;
            ::unlinkat(dirFd, to.c_str(), AT_REMOVEDIR);
            return error;
        }
        return 0;
    }
    // A second name for the same file (a symbolic link itself: linkat does not follow it).
    if (::linkat(dirFd, from.c_str(), dirFd, to.c_str(), 0) != 0)
        return errno;
    runBetweenSteps();
    return unlinkOld(dirFd, from, to, st);
}

// Finishes what an interrupted fallback left, or returns EEXIST.
int finishUnfinished(int dirFd, const std::string& from, const std::string& to) {
    struct stat a;
    if (!isUnfinished(dirFd, from, to) || !statName(dirFd, from, a))
        return EEXIST;
    if (S_ISDIR(a.st_mode))
        return ::renameat(dirFd, from.c_str(), dirFd, to.c_str()) == 0 ? 0 : errno;
    return unlinkOld(dirFd, from, to, a);
}

} // namespace

bool isUnfinished(int dirFd, const std::string& from, const std::string& to) {
    struct stat a, b;
    if (!statName(dirFd, from, a) || !statName(dirFd, to, b))
        return false;
    if (S_ISDIR(a.st_mode))
        return !sameFile(a, b) && isPlaceholder(b) && isEmptyFolder(dirFd, to) &&
               bothListed(dirFd, from, to);
    return sameFile(a, b) && !S_ISDIR(b.st_mode) && a.st_nlink >= 2 && bothListed(dirFd, from, to);
}

int rename(int dirFd, const std::string& from, const std::string& to, Method method) {
    int error = 0;
    if (method == Method::Automatic) {
        if (::renameat2(dirFd, from.c_str(), dirFd, to.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        error = errno;
    }
    // EINVAL: the file system does not know the flag; ENOSYS: neither does the kernel.
    if (method == Method::Fallback || error == EINVAL || error == ENOSYS)
        error = fallback(dirFd, from, to);
    return error == EEXIST ? finishUnfinished(dirFd, from, to) : error;
}

void setBetweenStepsHook(std::function<void()> hook) {
    betweenSteps() = std::move(hook);
}

} // namespace RenameNoReplace
