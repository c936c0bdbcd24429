#include "tools/rename/RenameNoReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RenameNoReplace {
namespace {

// For file systems without RENAME_NOREPLACE: the new name is taken by an operation that
// fails when it exists, and the old one is then moved or removed.
int fallback(int dirFd, const std::string& from, const std::string& to) {
    struct stat st;
    if (::fstatat(dirFd, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (S_ISDIR(st.st_mode)) {
        // An empty folder holds the name; renaming a folder onto an empty folder replaces it
        // in one step, and fails if something has been put into it meanwhile.
        if (::mkdirat(dirFd, to.c_str(), 0700) != 0)
            return errno;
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
    if (::unlinkat(dirFd, from.c_str(), 0) != 0) {
        const int error = errno;
        ::unlinkat(dirFd, to.c_str(), 0);
        return error;
    }
    return 0;
}

} // namespace

int rename(int dirFd, const std::string& from, const std::string& to, Method method) {
    if (method == Method::Automatic) {
        if (::renameat2(dirFd, from.c_str(), dirFd, to.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        // EINVAL: the file system does not know the flag; ENOSYS: neither does the kernel.
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
    }
    return fallback(dirFd, from, to);
}

} // namespace RenameNoReplace
