#include "tools/nfc/InputSource.h"

#include "text/Utf8.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

long readSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR)
            return static_cast<long>(n);
    }
}

// Length of a trailing sequence that has started but not finished (0 to 3 bytes).
std::size_t incompleteTail(std::string_view s) {
    for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const auto b = static_cast<unsigned char>(s[s.size() - back]);
        if (!Utf8::isContinuation(b)) {
            if (b < 0xC2 || b > 0xF4)
                return 0; // not a lead byte at all: let the check report it
            const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            return need > back ? back : 0;
        }
    }
    return 0;
}

} // namespace

InputSource::InputSource(std::string path, const FilterSizes& sizes)
    : path_(std::move(path)), name_(path_ == "-" ? "standard input" : path_), chunk_(sizes.chunk) {
    if (path_ == "-") {
        fd_ = STDIN_FILENO;
    } else {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            fail(std::strerror(errno));
    }
}

InputSource::~InputSource() {
    if (spool_)
        std::fclose(spool_);
    if (fd_ > STDIN_FILENO)
        ::close(fd_);
}

bool InputSource::fail(const std::string& message) {
    if (error_.empty())
        error_ = message;
    return false;
}

bool InputSource::validate() {
    if (fd_ < 0)
        return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return fail("is a directory");
    const bool seekable = S_ISREG(st.st_mode) && ::lseek(fd_, 0, SEEK_CUR) >= 0;
    if (!seekable && !(spool_ = std::tmpfile()))
        return fail(std::string("cannot create a temporary file: ") + std::strerror(errno));

    std::vector<char> buffer(chunk_ + 3);
    std::size_t carried = 0; // bytes of an unfinished sequence kept from the last piece
    std::size_t offset = 0;  // input offset of buffer[0]
    for (;;) {
        const long n = readSome(fd_, buffer.data() + carried, chunk_);
        if (n < 0)
            return fail(std::strerror(errno));
        if (n == 0)
            break;
        if (spool_ && std::fwrite(buffer.data() + carried, 1, static_cast<std::size_t>(n),
                                  spool_) != static_cast<std::size_t>(n))
            return fail(std::string("cannot write a temporary file: ") + std::strerror(errno));
        const std::string_view piece(buffer.data(), carried + static_cast<std::size_t>(n));
        const std::size_t tail = incompleteTail(piece);
        if (const auto bad = Utf8::firstInvalid(piece.substr(0, piece.size() - tail)))
            return fail("not valid UTF-8 at byte offset " + std::to_string(offset + *bad));
        std::memmove(buffer.data(), piece.data() + piece.size() - tail, tail);
        offset += piece.size() - tail;
        carried = tail;
    }
    if (carried > 0)
        return fail("not valid UTF-8 at byte offset " + std::to_string(offset) +
                    " (the text ends inside a character)");
    if (spool_) {
        std::fflush(spool_);
        std::rewind(spool_);
        return true;
    }
    if (::lseek(fd_, 0, SEEK_SET) < 0)
        return fail(std::strerror(errno));
    return true;
}

long InputSource::read(char* buffer, std::size_t size) {
    if (spool_) {
        const std::size_t n = std::fread(buffer, 1, size, spool_);
        return std::ferror(spool_) ? -1 : static_cast<long>(n);
    }
    return readSome(fd_, buffer, size);
}
