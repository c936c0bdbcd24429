/*
 * Reads a whole regular file into memory, up to a byte limit. readSmallFile opens the path
 * read-only, non-blocking and close-on-exec, refusing symbolic links when asked, and always closes
 * the descriptor after readOpen has used it. readOpen checks the open file's type and size first,
 * then reads to end of file. Only a complete read ends as Read; a failed call keeps the default
 * status Failed with errno in `error`.
 */
#include "fileio/SmallFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileIo {

namespace {

SmallFile readOpen(int fd, std::size_t maxBytes) {
    SmallFile file;
    struct stat info = {};
    // When fstat fails, the status stays at its default, Failed.
    if (::fstat(fd, &info) != 0) {
        file.error = errno;
        return file;
    }
    file.mode = info.st_mode;
    if (!S_ISREG(info.st_mode)) {
        file.status = SmallFile::Status::NotRegular;
        return file;
    }
    // Checking the reported size first turns away an oversize file without reading any of it.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        file.status = SmallFile::Status::TooLarge;
        return file;
    }
    // Read to the end, one byte past the limit at most: a file that grew since it was looked
    // at is caught too.
    std::string& data = file.bytes;
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    // Ending the loop with more than maxBytes bytes means the file outgrew the limit.
    while (data.size() <= maxBytes) {
        // Asks for at most one byte beyond the limit. With maxBytes 10 and 8 bytes held, this asks
        // for min(65536, 3) = 3; a file that grew would leave 11 bytes, which ends the loop as
        // TooLarge.
        const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - data.size());
        const ssize_t n = ::read(fd, buffer, wanted);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.error = errno;
            // Bytes read before the failure are dropped, so a failed read never hands back part of
            // a file.
            data.clear();
            return file;
        }
        if (n == 0) {
            file.status = SmallFile::Status::Read;
            return file;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    data.clear();
    file.status = SmallFile::Status::TooLarge;
    return file;
}

} // namespace

SmallFile readSmallFile(const std::string& path, std::size_t maxBytes, Links links) {
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        SmallFile file;
        file.error = errno;
        // Only ENOENT becomes Missing; any other open error keeps the status Failed.
        if (errno == ENOENT)
            file.status = SmallFile::Status::Missing;
        return file;
    }
    SmallFile file = readOpen(fd, maxBytes);
    ::close(fd);
    return file;
}

} // namespace FileIo
