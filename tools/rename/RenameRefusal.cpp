/*
 * Predicts, for a dry run, the errno a rename would meet beyond the folder's permission bits. It
 * reads the folder and the entry with statx and, on an overlay, parses /proc/self/mountinfo.
 * foresee runs its checks in a fixed order and returns the first one that applies. overlayRefuses
 * finds the overlay mount holding the folder and looks for the entry in each lower layer.
 */
#include "tools/rename/RenameRefusal.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace RenameRefusal {
namespace {

bool statxAt(int dirFd, const char* name, struct statx& st) {
    return ::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH, STATX_BASIC_STATS, &st) == 0;
}

bool has(const struct statx& st, unsigned long long attribute) {
    // An attribute counts only when the kernel also marks it as supported in the mask, so a file
    // system that does not report it is never taken to have it.
    return (st.stx_attributes_mask & attribute) != 0 && (st.stx_attributes & attribute) != 0;
}

constexpr long kOverlayMagic = 0x794c7630;

// A field of /proc/self/mountinfo as it names a path: "\040" and the like are octal escapes.
std::string unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Whether a folder of an overlay file system would be refused a rename with EXDEV: without
// redirect_dir=on, the overlay renames only folders that exist in its upper layer alone.
bool overlayRefuses(int dirFd, const std::string& name) {
    char buffer[PATH_MAX];
    const std::string fdPath = "/proc/self/fd/" + std::to_string(dirFd);
    // readlink writes no terminating zero. A result that fills the buffer may be cut short, so it
    // is treated as unknown and no refusal is foreseen.
    const ssize_t n = ::readlink(fdPath.c_str(), buffer, sizeof buffer);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer)
        return false;
    const std::string folder(buffer, static_cast<std::size_t>(n));
    std::ifstream mounts("/proc/self/mountinfo");
    std::string mountPoint, options;
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string field; fields >> field;)
            f.push_back(field);
        std::size_t dash = 0;
        while (dash < f.size() && f[dash] != "-")
            ++dash;
        // A mountinfo line has the mount point as its fifth field, then optional fields up to "-",
        // then type, source and super options. So f[dash + 1] is the type and f[dash + 3] the
        // options; lines too short are passed over.
        if (f.size() < 5 || dash + 3 >= f.size() || f[dash + 1] != "overlay")
            continue;
        const std::string point = unescaped(f[4]);
        const bool inside =
            folder == point || point == "/" ||
            (folder.size() > point.size() && folder.compare(0, point.size(), point) == 0 &&
             folder[point.size()] == '/');
        // The longest mount point containing the folder wins. On equal length the later line,
        // mounted later, replaces the earlier.
        if (inside && point.size() >= mountPoint.size()) {
            mountPoint = point;
            options = f[dash + 3];
        }
    }
    if (mountPoint.empty() || options.find("redirect_dir=on") != std::string::npos)
        return false;
    // For folder "/mnt/o/a", mount point "/mnt/o" and name "b", relative is "/a/b", which is
    // appended to each lower layer below.
    const std::string relative =
        folder.substr(mountPoint == "/" ? 0 : mountPoint.size()) + "/" + name;
    // lowerdir=A:B:C, up to the next option.
    const std::size_t at = options.find("lowerdir=");
    if (at == std::string::npos)
        return false;
    // With no comma after lowerdir=, find returns npos and the length wraps to a huge value, so
    // substr takes the rest of the string.
    const std::string lowers = options.substr(at + 9, options.find(',', at) - at - 9);
    std::istringstream layers(lowers);
    for (std::string layer; std::getline(layers, layer, ':');) {
        struct stat st;
        if (::lstat((unescaped(layer) + relative).c_str(), &st) == 0)
            return true;
    }
    return false;
}

} // namespace

int foresee(int dirFd, const std::string& name) {
    struct statx folder, entry;
    // When either one cannot be read, nothing is foreseen and the real rename reports its own
    // error.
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
    struct statfs fs;
    if (S_ISDIR(entry.stx_mode) && ::fstatfs(dirFd, &fs) == 0 && fs.f_type == kOverlayMagic &&
        overlayRefuses(dirFd, name))
        return EXDEV;
    return 0;
}

} // namespace RenameRefusal
