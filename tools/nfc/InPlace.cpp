/*
 * Converts files where they lie. For each path, an InPlaceFile checks the file, runs runFilter
 * into a temporary file in the same folder, and confirms the original did not change meanwhile. It
 * then gives the temporary the original's owner and mode, syncs it and renames it over the
 * original, unless both hold the same bytes. Any failure inside convert() throws a Refusal, which
 * run() turns into one message. The destructor closes what is open and removes a temporary that
 * was not renamed.
 */
#include "tools/nfc/InPlace.h"

#include "i18n/LocalizedTools.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An empty `why` means the message was already printed, by the filter, and run() prints nothing
// more.
struct Refusal {
    std::string why;
};

// Device and inode show it is the same file; size and modification time show it was not rewritten.
// Any difference counts as a change.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Whether two open files hold the same bytes, both read from their start.
bool sameContents(int a, int b) {
    char x[65536], y[65536];
    // pread leaves both file offsets alone. A read error counts as different, so the file is then
    // rewritten. Example: a holds 10 bytes and b 12; the first round compares 10 bytes, the next
    // gets n == 0, and the one-byte read of b at 10 returns 1, so the result is false.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(a, x, sizeof x, at);
        if (n < 0)
            return false;
        ssize_t m = 0;
        while (m < n) { // the second file may come back in shorter reads
            const ssize_t k = ::pread(b, y + m, static_cast<std::size_t>(n - m), at + m);
            if (k <= 0)
                return false;
            m += k;
        }
        if (n == 0)
            return ::pread(b, y, 1, at) == 0;
        if (std::memcmp(x, y, static_cast<std::size_t>(n)) != 0)
            return false;
        at += n;
    }
}

// "notes.txt" gives ".", "/x" gives "/", and "a/b/c" gives "a/b".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

class InPlaceFile {
public:
    InPlaceFile(const FilterOptions& options, std::string path, std::FILE* errors)
        : options_(options), path_(std::move(path)), errors_(errors) {}
    // tempFd_ is still open only while the temporary has not been renamed, so a conversion that
    // stopped early leaves no temporary behind.
    ~InPlaceFile() {
        if (tempFd_ >= 0) {
            ::close(tempFd_);
            ::unlink(tempPath_.c_str());
        }
        if (fd_ >= 0)
            ::close(fd_);
    }
    InPlaceFile(const InPlaceFile&) = delete;
    InPlaceFile& operator=(const InPlaceFile&) = delete;

    // True when the file is converted or needed no change; else the message is written.
    bool run() {
        try {
            convert();
            return true;
        } catch (const Refusal& r) {
            if (!r.why.empty())
                std::fprintf(errors_, "tovalin-nfc: %s: %s\n", path_.c_str(), r.why.c_str());
            return false;
        }
    }

private:
    [[noreturn]] static void refuse(const std::string& why) { throw Refusal{why}; }
    [[noreturn]] static void failed(const std::string& what) {
        refuse(LocalizedTools::kStepFailed(what, std::strerror(errno)));
    }

    void convert() {
        struct stat st;
        // lstat and not stat, so that a symbolic link is seen as one instead of as its target.
        if (::lstat(path_.c_str(), &st) != 0)
            refuse(std::strerror(errno));
        if (S_ISLNK(st.st_mode))
            refuse(LocalizedTools::kSymlinkRefused());
        if (!S_ISREG(st.st_mode))
            refuse(LocalizedTools::kNotRegularFile());
        // access tests with the real user ID, so a file the user may not write is refused before
        // any work.
        if (::access(path_.c_str(), W_OK) != 0)
            refuse(LocalizedTools::kCannotBeWritten(std::strerror(errno)));
        // O_NOFOLLOW makes the open fail if the path became a symbolic link after the lstat.
        fd_ = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0)
            refuse(std::strerror(errno));

        // The converted text, in a new file in the same folder.
        tempPath_ = folderOf(path_) + "/.tovalin-nfc-XXXXXX";
        // mkostemp replaces the XXXXXX in place and creates the file exclusively; the same folder
        // keeps the later rename within one file system.
        tempFd_ = ::mkostemp(tempPath_.data(), O_CLOEXEC);
        if (tempFd_ < 0)
            failed(LocalizedTools::kCannotMakeBeside());
        // Any nonzero status refuses, including 1 from check mode.
        if (runFilter(options_, {path_}, tempFd_, stdout, errors_) != 0)
            refuse(""); // the filter said why; the file is untouched

        struct stat after;
        // This compares the open descriptor with what lstat saw, so a file replaced before the
        // open or written during the filter is refused.
        if (::fstat(fd_, &after) != 0 || !sameFile(st, after))
            refuse(LocalizedTools::kChangedWhileConverted());
        // The destructor then removes the unused temporary.
        if (sameContents(fd_, tempFd_))
            return; // already converted: not written again
        // fchown can clear the set-user-ID and set-group-ID bits, so the mode is set after it;
        // 07777 keeps those bits and the sticky bit along with the permissions.
        if (::fchown(tempFd_, st.st_uid, st.st_gid) != 0)
            failed(LocalizedTools::kCannotKeepOwner());
        if (::fchmod(tempFd_, st.st_mode & 07777) != 0)
            failed(LocalizedTools::kCannotKeepMode());
        // Synced before the rename, so the name never points to text not yet on disk.
        if (::fsync(tempFd_) != 0)
            failed(LocalizedTools::kCannotWriteConverted());
        if (::rename(tempPath_.c_str(), path_.c_str()) != 0)
            failed(LocalizedTools::kCannotPutInPlace());
        ::close(tempFd_);
        // From here the destructor must not close or unlink the file that now has the original's
        // name.
        tempFd_ = -1;
        // The rename itself reaches the disk with the folder.
        const int folder = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A failure to open or sync the folder is not reported; the file is already in place by
        // then.
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

    const FilterOptions& options_;
    std::string path_;
    std::FILE* errors_;
    int fd_ = -1;
    std::string tempPath_;
    int tempFd_ = -1;
};

} // namespace

int convertInPlace(const FilterOptions& options, const std::vector<std::string>& paths,
                   std::FILE* errors) {
    bool allDone = true;
    for (const std::string& path : paths) {
        InPlaceFile file(options, path, errors);
        // run() comes first, so every file is tried even after one was refused.
        allDone = file.run() && allDone;
    }
    return allDone ? 0 : 2;
}
