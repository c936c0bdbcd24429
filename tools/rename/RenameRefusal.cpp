#include "tools/rename/RenameRefusal.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RenameRefusal {
namespace {

bool statxAt(int dirFd, const char* name, struct statx& st) {
    return ::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH, STATX_BASIC_STATS, &st) == 0;
}

bool has(const struct statx& st, unsigned long long attribute) {
    return (st.stx_attributes_mask & attribute) != 0 && (st.stx_attributes & attribute) != 0;
}

} // namespace

int foresee(int dirFd, const std::string& name) {
    struct statx folder, entry;
    if (!statxAt(dirFd, "", folder) || !statxAt(dirFd, name.c_str(), entry))
        return 0;
    // Root passes the sticky bit (CAP_FOWNER); the attributes stop root too.
    const uid_t me = ::geteuid();
    if ((folder.stx_mode & S_ISVTX) != 0 && me != 0 && me != folder.stx_uid && me != entry.stx_uid)
        return EPERM;
    if (has(folder, STATX_ATTR_APPEND) || has(entry, STATX_ATTR_APPEND) ||
        has(entry, STATX_ATTR_IMMUTABLE))
        return EPERM;
    if (has(entry, STATX_ATTR_MOUNT_ROOT))
        return EBUSY;
    return 0;
}

} // namespace RenameRefusal
