/*
 * Calls write() until the whole view is written, retrying on EINTR and continuing after short
 * writes. A write that takes nothing becomes ENOSPC, so the loop cannot spin forever.
 */
#include "fileio/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace FileIo {

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace FileIo
