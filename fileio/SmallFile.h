#pragma once
// Reads a small regular file whole, without ever blocking: the file is opened non-blocking
// and checked before anything is read, so a named pipe (which would wait for a writer) or a
// device (which may never end) put where the file should be is refused, not read.

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace FileIo {

struct SmallFile {
    enum class Status {
        Read,       // `bytes` holds the whole file
        Missing,    // no such file (or a link to nothing)
        NotRegular, // a folder, a named pipe, a device...; `mode` says which
        TooLarge,   // more than the limit, also when it grew while being read
        Failed,     // opening or reading failed; `error` holds errno
    };
    Status status = Status::Failed;
    std::string bytes;
    int error = 0;
    mode_t mode = 0;
};

enum class Links { Follow, Refuse };

// The file at `path`, at most `maxBytes` long. With Links::Refuse a symbolic link fails
// (ELOOP) instead of being followed.
SmallFile readSmallFile(const std::string& path, std::size_t maxBytes, Links links);

} // namespace FileIo
