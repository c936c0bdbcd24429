#include "tools/rename/TreeRenamer.h"

#include "text/Utf8.h"
#include "tools/rename/RenameNoReplace.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

constexpr const char* kNotUtf8 = "not valid UTF-8; left as it is";

std::string errorText(int error) {
    return std::strerror(error);
}

bool isDot(std::string_view name) {
    return name.empty() || name == "." || name == "..";
}

} // namespace

TreeRenamer::TreeRenamer(const NameConverter& converter, Reporter& reporter, bool apply,
                         bool recursive)
    : converter_(converter), reporter_(reporter), apply_(apply), recursive_(recursive) {}

void TreeRenamer::run(const std::string& argument) {
    // "dir/", "dir//" name "dir"; "/" and the names "." and ".." are never renamed.
    std::string path = argument;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string parent = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    const std::string folderPath = slash == std::string::npos ? "" : path.substr(0, slash + 1);

    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        reporter_.failed(argument, errorText(errno));
        return;
    }
    if (recursive_ && S_ISDIR(st.st_mode)) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            reporter_.failed(argument, "cannot open the folder: " + errorText(errno));
        } else {
            std::string inside = path == "/" ? "/" : path + "/";
            walkFolder(fd, inside);
        }
    }
    if (isDot(name) || path == "/")
        return;

    reporter_.examined();
    if (Utf8::firstInvalid(name)) {
        reporter_.skipped(path, kNotUtf8);
        return;
    }
    std::string newName = converter_.convert(name);
    if (newName.empty() || newName == name)
        return;
    const int parentFd = ::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) {
        reporter_.failed(path, "cannot open the folder it is in: " + errorText(errno));
        return;
    }
    renameAll(parentFd, folderPath, {{name, std::move(newName)}}, true);
    ::close(parentFd);
}

void TreeRenamer::walkFolder(int fd, std::string& path) {
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        reporter_.failed(path, "cannot read the folder: " + errorText(errno));
        ::close(fd);
        return;
    }
    std::vector<Candidate> batch;
    const std::size_t pathSize = path.size();
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (isDot(name)) {
            errno = 0;
            continue;
        }
        reporter_.examined();
        path.append(name);

        bool folder = entry->d_type == DT_DIR;
        if (recursive_ && entry->d_type == DT_UNKNOWN) {
            struct stat st;
            folder = ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                     S_ISDIR(st.st_mode);
        }
        if (recursive_ && folder) {
            const int sub = ::openat(::dirfd(dir), entry->d_name,
                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) {
                reporter_.failed(path, "cannot open the folder: " + errorText(errno));
            } else {
                path += '/';
                walkFolder(sub, path);
                path.resize(pathSize + name.size());
            }
        }

        if (Utf8::firstInvalid(name)) {
            reporter_.skipped(path, kNotUtf8);
        } else if (std::string newName = converter_.convert(name);
                   !newName.empty() && newName != name) {
            batch.push_back({std::string(name), std::move(newName)});
        }
        path.resize(pathSize);
        errno = 0;
    }
    if (errno != 0)
        reporter_.failed(path, "cannot read the whole folder: " + errorText(errno));
    if (!batch.empty())
        renameAll(::dirfd(dir), path, batch, false);
    ::closedir(dir);
}

std::string TreeRenamer::wouldBecome(const Candidate& c) const {
    return "would become '" + displayName(c.newName) + "' (" +
           converter_.differences(c.oldName, c.newName) + ")";
}

void TreeRenamer::renameAll(int dirFd, std::string_view folderPath,
                            const std::vector<Candidate>& batch, bool fromArguments) {
    // Two names that would become the same: neither is renamed, whatever the order.
    std::unordered_map<std::string_view, unsigned> targets;
    for (const Candidate& c : batch)
        ++targets[c.newName];

    // A dry run foresees what --apply would meet: a folder that cannot be written, a name
    // that is too long for the file system.
    int writableError = 0;
    long nameMax = -1;
    if (!apply_) {
        if (::faccessat(dirFd, ".", W_OK | X_OK, AT_EACCESS) != 0)
            writableError = errno;
        nameMax = ::fpathconf(dirFd, _PC_NAME_MAX);
    }
    for (const Candidate& c : batch) {
        if (targets[c.newName] > 1) {
            reporter_.skipped(std::string(folderPath) + c.oldName,
                              wouldBecome(c) +
                                  ", as would another name in this folder; each is left as it is");
            continue;
        }
        renameOne(dirFd, folderPath, c, fromArguments, writableError, nameMax);
    }
}

void TreeRenamer::renameOne(int dirFd, std::string_view folderPath, const Candidate& c,
                            bool fromArguments, int writableError, long nameMax) {
    const std::string oldPath = std::string(folderPath) + c.oldName;
    const std::string newPath = std::string(folderPath) + c.newName;
    if (c.newName.find('/') != std::string::npos || isDot(c.newName)) {
        reporter_.skipped(oldPath, wouldBecome(c) + ", which is not a file name; left as it is");
        return;
    }
    const auto exists = [&] {
        std::string why = wouldBecome(c) + ", which already exists";
        struct stat a, b;
        if (::fstatat(dirFd, c.oldName.c_str(), &a, AT_SYMLINK_NOFOLLOW) == 0 &&
            ::fstatat(dirFd, c.newName.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 &&
            a.st_dev == b.st_dev && a.st_ino == b.st_ino)
            why += " as the same file (a second name, or a file system that does not tell the "
                   "two names apart)";
        reporter_.skipped(oldPath, why + "; left as it is");
    };

    if (apply_) {
        const int error = RenameNoReplace::rename(dirFd, c.oldName, c.newName);
        if (error == EEXIST)
            exists();
        else if (error == RenameNoReplace::kReplacedMeanwhile)
            reporter_.skipped(oldPath, wouldBecome(c) +
                                           ", but another program replaced it meanwhile; the "
                                           "newer file is left as it is");
        else if (error != 0)
            reporter_.failed(oldPath, "cannot rename: " + errorText(error));
        else
            reporter_.renamed(oldPath, newPath, converter_.differences(c.oldName, c.newName));
        return;
    }

    struct stat st;
    std::tuple<dev_t, ino_t, std::string> claim;
    if (fromArguments && ::fstat(dirFd, &st) == 0)
        claim = {st.st_dev, st.st_ino, c.newName};
    // In the order the kernel checks: a read-only file system before an existing name, an
    // existing name before the folder's permissions.
    // What an interrupted rename left is completed, not in the way.
    const bool taken = (::fstatat(dirFd, c.newName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                        !RenameNoReplace::isUnfinished(dirFd, c.oldName, c.newName)) ||
                       (fromArguments && claimed_.count(claim) != 0);
    if (writableError == EROFS || (writableError != 0 && !taken))
        reporter_.failed(oldPath, "cannot rename: " + errorText(writableError));
    else if (taken)
        exists();
    else if (nameMax > 0 && c.newName.size() > static_cast<std::size_t>(nameMax))
        reporter_.failed(oldPath, "cannot rename: " + errorText(ENAMETOOLONG));
    else {
        if (fromArguments)
            claimed_.insert(claim);
        reporter_.renamed(oldPath, newPath, converter_.differences(c.oldName, c.newName));
    }
}
