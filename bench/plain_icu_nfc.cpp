// The plain way, for comparison with tovalin-nfc: read the whole input, run ICU's NFC on it,
// write the result.  plain_icu_nfc [FILE]   (standard input without FILE)

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unistd.h>

namespace {

// Appends everything from fd up to end of file. For a regular file it first reserves the file's
// size, so the string rarely regrows. Returns false on a read error, leaving read's errno in
// place.
bool readAll(int fd, std::string& text) {
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

bool writeAll(const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes while bytes remain counts as failure, which also stops the loop
        // from spinning.
        if (n <= 0)
            return false;
        // After a partial write, the loop continues with the bytes not yet written.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Without a file argument, standard input is read.
    const int fd = argc > 1 ? ::open(argv[1], O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
    std::string text;
    if (fd < 0 || !readAll(fd, text)) {
        // errno here comes from open or from the failing read.
        std::fprintf(stderr, "plain_icu_nfc: %s\n", std::strerror(errno));
        return 2;
    }
    // ICU takes string lengths as int32_t, so larger inputs are refused before normalizing.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        std::fputs("plain_icu_nfc: inputs above 2 GiB are not supported\n", stderr);
        return 2;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    std::string out;
    out.reserve(text.size());
    icu::StringByteSink<std::string> sink(&out);
    // Normalizes only if the instance was obtained; a failure at either step is reported below by
    // ICU's error name.
    if (U_SUCCESS(status))
        nfc->normalizeUTF8(0, text, sink, nullptr, status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "plain_icu_nfc: %s\n", u_errorName(status));
        return 2;
    }
    if (!writeAll(out)) {
        std::fprintf(stderr, "plain_icu_nfc: cannot write: %s\n", std::strerror(errno));
        return 2;
    }
    return 0;
}
