/*
 * Renames names to their converted forms or, in a dry run, predicts what a run with --apply would
 * report. run takes one command-line path: it walks a folder through walkFolder, which keeps a
 * stack of open folders and gathers each folder's changing names in a NameBatch, and then it
 * handles the path's own name. Each batch goes to renameAll once its folder has been read to the
 * end. In a dry run, claimed_ and renamedEarlier_ carry over from one run call to the next, so
 * later paths see what earlier ones would have changed.
 */
#include "tools/rename/TreeRenamer.h"

#include "i18n/LocalizedTools.h"
#include "text/Utf8.h"
#include "tools/rename/RenameNoReplace.h"
#include "tools/rename/RenameRefusal.h"
#include "tools/rename/Reporter.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string errorText(int error) {
    return std::strerror(error);
}

bool isDot(std::string_view name) {
    return name.empty() || name == "." || name == "..";
}

} // namespace

TreeRenamer::TreeRenamer(const NameConverter& converter, RenameReport& reporter, bool apply,
                         bool recursive)
    : converter_(converter), reporter_(reporter), apply_(apply), recursive_(recursive) {}

void TreeRenamer::run(const std::string& argument) {
    // "dir/", "dir//" name "dir"; "/" and the names "." and ".." are never renamed.
    std::string path = argument;
    // Trailing slashes are stripped but one is kept: "a/b//" becomes "a/b", and "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // "a/b" gives name "b", parent "a" and folderPath "a/". "b" gives parent "." and folderPath
    // "". "/b" gives parent "/" and folderPath "/".
    const std::string parent = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    const std::string folderPath = slash == std::string::npos ? "" : path.substr(0, slash + 1);

    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        reporter_.failed(argument, errorText(errno));
        return;
    }
    // In a dry run, a path that an earlier argument would have renamed, or that lies in a folder
    // it would have renamed, fails with ENOENT, as --apply would find it gone.
    if (!apply_ && wasRenamedEarlier(path)) {
        reporter_.failed(argument, errorText(ENOENT));
        return;
    }
    if (!recursive_ && S_ISDIR(st.st_mode))
        reporter_.folderNotWalked();
    if (recursive_ && S_ISDIR(st.st_mode)) {
        // lstat has shown a folder, and O_NOFOLLOW makes the open fail if a symbolic link has
        // taken its place since. walkFolder takes over fd and closes it.
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            reporter_.failed(argument, LocalizedTools::kCannotOpenFolder(errorText(errno)));
        } else {
            std::string inside = path == "/" ? "/" : path + "/";
            walkFolder(fd, inside);
        }
    }
    // The contents of "/", "." or ".." are still walked; only their own names are left alone.
    if (isDot(name) || path == "/")
        return;

    reporter_.examined();
    if (Utf8::firstInvalid(name)) {
        reporter_.skipped(path, LocalizedTools::kNameNotUtf8());
        return;
    }
    const std::string newName = converter_.convert(name);
    if (newName.empty() || newName == name)
        return;
    const int parentFd = ::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) {
        reporter_.failed(path, LocalizedTools::kCannotOpenParent(errorText(errno)));
        return;
    }
    // A batch of one sends the argument through the same checks as a folder's names, and
    // fromArguments turns on the dry run's claims.
    NameBatch one;
    one.add(name, S_ISDIR(st.st_mode));
    renameAll(parentFd, folderPath, one, true);
    ::close(parentFd);
}

bool TreeRenamer::wasRenamedEarlier(const std::string& path) const {
    if (renamedEarlier_.empty())
        return false;
    // Each folder along the path, and the path itself, as --apply would look them up.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        struct stat st;
        const std::string prefix = path.substr(0, end);
        if (::lstat(prefix.c_str(), &st) == 0 && renamedEarlier_.count({st.st_dev, st.st_ino}))
            return true;
        if (end == std::string::npos)
            return false;
    }
}

void TreeRenamer::consider(NameBatch& batch, std::string_view name, bool folder,
                           std::string_view path) {
    // Names that are not UTF-8 are reported and left as they are. A name joins the batch only if
    // its converted form is non-empty and differs.
    if (Utf8::firstInvalid(name)) {
        reporter_.skipped(path, LocalizedTools::kNameNotUtf8());
        return;
    }
    const std::string newName = converter_.convert(name);
    if (!newName.empty() && newName != name)
        batch.add(name, folder);
}

void TreeRenamer::walkFolder(int fd, std::string& path) {
    // One open folder of the path being walked: its names that change, and the name of the
    // folder inside it that is being walked, handled when that is done.
    struct Level {
        DIR* dir;
        // Length of path, which ends with '/', when this folder was entered; path is cut back to
        // it after each entry.
        std::size_t pathSize;
        NameBatch batch;
        std::string inside;
    };
    std::vector<Level> levels;
    const auto enter = [&](int folderFd) {
        DIR* dir = ::fdopendir(folderFd);
        if (dir == nullptr) {
            reporter_.failed(path, LocalizedTools::kCannotReadFolder(errorText(errno)));
            ::close(folderFd);
            return;
        }
        levels.push_back({dir, path.size(), {}, {}});
    };
    enter(fd);

    while (!levels.empty()) {
        // Stopping closes every open folder and renames nothing still waiting in the batches.
        if (reporter_.stopRequested()) {
            for (const Level& open : levels)
                ::closedir(open.dir);
            return;
        }
        Level& level = levels.back();
        // readdir returns null both at the end and on an error; only errno, cleared first, tells
        // them apart.
        errno = 0;
        const dirent* entry = ::readdir(level.dir);
        if (entry == nullptr) {
            if (errno != 0)
                reporter_.failed(path, LocalizedTools::kCannotReadWholeFolder(errorText(errno)));
            // A folder's names change only after it has been read to the end, so the renames
            // cannot disturb the reading.
            if (!level.batch.empty())
                renameAll(::dirfd(level.dir), path, level.batch, false);
            ::closedir(level.dir);
            levels.pop_back();
            // The finished subfolder's own name now joins its parent's batch, with path rebuilt
            // for any report: "x/" plus "sub" gives "x/sub", then path goes back to "x/".
            if (!levels.empty()) {
                Level& parent = levels.back();
                path.resize(parent.pathSize + parent.inside.size());
                consider(parent.batch, parent.inside, true, path);
                path.resize(parent.pathSize);
            }
            continue;
        }
        const std::string_view name = entry->d_name;
        if (isDot(name))
            continue;
        reporter_.examined();
        path.append(name);

        bool folder = entry->d_type == DT_DIR;
        // When readdir gives no type, fstatat without following links decides, so a link to a
        // folder is not treated as a folder.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st;
            // NOLINTNEXTLINE(clang-analyzer-unix.StdCLibraryFunctions): an open DIR has its fd
            folder = ::fstatat(::dirfd(level.dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                     S_ISDIR(st.st_mode);
        }
        if (recursive_ && folder) {
            // A folder that is too deep, or that cannot be opened, is reported, and its name still
            // falls through to consider below.
            if (levels.size() >= kMaxDepth) {
                reporter_.failed(path, LocalizedTools::kTooDeep(std::to_string(kMaxDepth)));
            } else if (const int sub = ::openat(::dirfd(level.dir), entry->d_name,
                                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                       sub < 0) {
                reporter_.failed(path, LocalizedTools::kCannotOpenFolder(errorText(errno)));
            } else {
                level.inside = name;
                path += '/';
                enter(sub); // `level` is not used after this: the vector may have moved
                continue;
            }
        }
        consider(level.batch, name, folder, path);
        path.resize(level.pathSize);
    }
}

void TreeRenamer::renameNamed(int dirFd, std::string_view folderPath, std::string_view oldName,
                              bool folder) {
    // For a renamer made with apply, only the RenameNoReplace branch of renameOne runs, so
    // writableError 0 and nameMax -1 are not read. fromArguments false records no claims.
    renameOne(dirFd, folderPath, {oldName, converter_.convert(oldName), folder}, false, 0, -1);
}

std::string TreeRenamer::wouldBecome(const Candidate& c) const {
    return LocalizedTools::kWouldBecome(displayName(c.newName),
                                        converter_.differences(c.oldName, c.newName));
}

void TreeRenamer::renameAll(int dirFd, std::string_view folderPath, const NameBatch& batch,
                            bool fromArguments) {
    // Two names that would become the same: neither is renamed, whatever the order.
    const SharedTargets targets(batch.size(), [&](const auto& take) {
        batch.forEach([&](std::string_view oldName, bool) { take(converter_.convert(oldName)); });
    });

    // A dry run foresees what --apply would meet: a folder that cannot be written, a name
    // that is too long for the file system.
    int writableError = 0;
    long nameMax = -1;
    if (!apply_) {
        // With AT_EACCESS the effective ids are checked; renaming inside a folder needs both write
        // and search permission on it.
        if (::faccessat(dirFd, ".", W_OK | X_OK, AT_EACCESS) != 0)
            writableError = errno;
        // fpathconf returns -1 when there is no limit or when it fails, and renameOne checks the
        // length only when nameMax is positive.
        nameMax = ::fpathconf(dirFd, _PC_NAME_MAX);
    }
    batch.forEach([&](std::string_view oldName, bool folder) {
        const Candidate c{oldName, converter_.convert(oldName), folder};
        if (targets.isShared(c.newName))
            reporter_.skipped(std::string(folderPath).append(c.oldName),
                              LocalizedTools::kSharedTarget(wouldBecome(c)));
        else
            renameOne(dirFd, folderPath, c, fromArguments, writableError, nameMax);
    });
}

void TreeRenamer::renameOne(int dirFd, std::string_view folderPath, const Candidate& c,
                            bool fromArguments, int writableError, long nameMax) {
    const std::string oldName(c.oldName);
    const std::string oldPath = std::string(folderPath) + oldName;
    const std::string newPath = std::string(folderPath) + c.newName;
    // A converted name that contains '/', or is empty, "." or "..", cannot be a name in the
    // folder, so it is skipped.
    if (c.newName.find('/') != std::string::npos || isDot(c.newName)) {
        reporter_.skipped(oldPath, LocalizedTools::kNotAFileName(wouldBecome(c)));
        return;
    }
    const auto exists = [&] {
        struct stat a, b;
        const bool sameFile = ::fstatat(dirFd, oldName.c_str(), &a, AT_SYMLINK_NOFOLLOW) == 0 &&
                              ::fstatat(dirFd, c.newName.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 &&
                              a.st_dev == b.st_dev && a.st_ino == b.st_ino;
        reporter_.skipped(oldPath, sameFile ? LocalizedTools::kExistsAsSameFile(wouldBecome(c))
                                            : LocalizedTools::kAlreadyExists(wouldBecome(c)));
    };

    if (apply_) {
        const int error = RenameNoReplace::rename(dirFd, oldName, c.newName);
        if (error == EEXIST)
            exists();
        else if (error == RenameNoReplace::kReplacedMeanwhile)
            reporter_.skipped(oldPath, LocalizedTools::kReplacedMeanwhile(wouldBecome(c)));
        else if (error != 0)
            reporter_.failed(oldPath, LocalizedTools::kCannotRename(errorText(error)));
        else
            reporter_.renamed(oldPath, newPath, converter_.differences(oldName, c.newName));
        return;
    }

    struct stat st;
    std::tuple<dev_t, ino_t, std::string> claim;
    // The claim is the folder's device and inode together with the new name; it stays empty when
    // fromArguments is false.
    if (fromArguments && ::fstat(dirFd, &st) == 0)
        claim = {st.st_dev, st.st_ino, c.newName};
    // In the order the kernel checks: a read-only file system before an existing name, an
    // existing name before the folder's permissions.
    // What an interrupted rename left is completed, not in the way.
    const bool taken = (::fstatat(dirFd, c.newName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                        !RenameNoReplace::isUnfinished(dirFd, oldName, c.newName)) ||
                       (fromArguments && claimed_.count(claim) != 0);
    // A read-only file system (EROFS) fails even if the name is taken. A folder without write
    // permission whose target exists reports "already exists", not EACCES.
    if (writableError == EROFS || (writableError != 0 && !taken))
        reporter_.failed(oldPath, LocalizedTools::kCannotRename(errorText(writableError)));
    else if (taken)
        exists();
    else if (nameMax > 0 && c.newName.size() > static_cast<std::size_t>(nameMax))
        reporter_.failed(oldPath, LocalizedTools::kCannotRename(errorText(ENAMETOOLONG)));
    else if (const int refusal = RenameRefusal::foresee(dirFd, oldName))
        reporter_.failed(oldPath, LocalizedTools::kCannotRename(errorText(refusal)));
    else {
        if (fromArguments)
            claimed_.insert(claim);
        // A later argument inside it (or it again) would not be found after this rename.
        if ((fromArguments || c.folder) &&
            ::fstatat(dirFd, oldName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            renamedEarlier_.insert({st.st_dev, st.st_ino});
        reporter_.renamed(oldPath, newPath, converter_.differences(oldName, c.newName));
    }
}
