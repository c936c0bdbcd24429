/*
 * Reads one filter input in two passes. check() reads the whole input in chunks: it records a
 * checksum for each chunk, copies a non-regular input to a spool file, validates the UTF-8, and
 * requires a cut at least every segmentLimit bytes. next() then reads the same chunk sizes again,
 * from the spool or with pread from the recorded start. It compares each chunk's checksum and the
 * UTF-8 again, and, for a regular file, its size and time at the end. Any mismatch is reported as
 * a change. fail() keeps only the first message, so error() names the first cause.
 */
#include "tools/nfc/InputSource.h"

#include "ProductInfo.h"
#include "fileio/WriteAll.h"
#include "i18n/LocalizedTools.h"
#include "tools/nfc/Utf8Stream.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads until `size` bytes are in or the input ends; -1 on error. A short count means the end.
long readFull(int fd, char* buffer, std::size_t size, off_t* at = nullptr) {
    // Short reads are retried and EINTR is ignored. With `at`, the reads go from *at onward and
    // leave the descriptor's offset unchanged. Example: asking for 262144 bytes from a 100-byte
    // input returns 100, which callers take as the end.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = at ? ::pread(fd, buffer + done, size - done, *at + off_t(done))
                             : ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

// A 64-bit checksum that finds any change of a chunk between the two passes: eight
// independent lanes of multiply-rotate rounds over 64-bit words, then the remaining bytes.
std::uint64_t checksum(std::string_view s) {
    constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87u;
    constexpr std::uint64_t kP2 = 0xC2B2AE3D27D4EB4Fu;
    const auto rotl = [](std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); };
    std::uint64_t lane[8];
    for (int l = 0; l < 8; ++l)
        lane[l] = kP1 * static_cast<std::uint64_t>(l + 1);
    std::size_t i = 0;
    // Whole 64-byte blocks feed the eight lanes one word each; memcpy avoids unaligned loads.
    for (; i + 64 <= s.size(); i += 64) {
        std::uint64_t w[8];
        std::memcpy(w, s.data() + i, 64);
        for (int l = 0; l < 8; ++l)
            lane[l] = rotl(lane[l] + w[l] * kP2, 31) * kP1;
    }
    // The length is mixed in, so chunks of different lengths differ even when their bytes agree up
    // to the end of the shorter one.
    std::uint64_t h = s.size() * kP1;
    for (int l = 0; l < 8; ++l)
        h = rotl(h ^ (lane[l] * kP2), 27) * kP1;
    // The fewer than 64 bytes left over are mixed in one at a time.
    for (; i < s.size(); ++i)
        h = rotl(h ^ (static_cast<unsigned char>(s[i]) * kP1), 11) * kP2;
    h ^= h >> 29;
    return h * kP1 ^ (h >> 32);
}

std::string invalidAt(std::size_t offset) {
    return LocalizedTools::kNotUtf8At(std::to_string(offset));
}

} // namespace

// An open failure is only recorded: fd_ stays -1, and check() then returns false with this
// message.
InputSource::InputSource(std::string path, const NormalizationForm& form, const FilterSizes& sizes)
    : path_(std::move(path)), name_(path_ == "-" ? LocalizedTools::kStandardInput() : path_),
      form_(form), sizes_(sizes) {
    if (path_ == "-") {
        fd_ = STDIN_FILENO;
    } else {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            fail(std::strerror(errno));
    }
}

InputSource::~InputSource() {
    if (spool_ >= 0)
        ::close(spool_);
    // Standard input is never closed, only descriptors this object opened.
    if (fd_ > STDIN_FILENO)
        ::close(fd_);
}

bool InputSource::fail(const std::string& message) {
    // The first message wins, and the result is always false, so callers can write `return
    // fail(...)`.
    if (error_.empty())
        error_ = message;
    return false;
}

bool InputSource::changed() {
    return fail(LocalizedTools::kChangedWhileRead(ProductInfo::kFilterProgramName));
}

bool InputSource::fileState(FileState& state) {
    struct stat st = {};
    if (::fstat(fd_, &st) != 0)
        return fail(std::strerror(errno));
    state.size = st.st_size;
    state.modified = st.st_mtim;
    return true;
}

bool InputSource::createSpool() {
    const char* tmpdir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    spoolFolder_ = tmpdir && *tmpdir ? tmpdir : "/tmp";
    spool_ = ::open(spoolFolder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These errors mean the file system cannot make unnamed files; the named one is unlinked at
    // once, so it also vanishes at close.
    if (spool_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed temporary files: a named one, removed at once.
        std::string name = spoolFolder_ + "/tovalin-nfc.XXXXXX";
        spool_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (spool_ >= 0)
            ::unlink(name.c_str());
    }
    if (spool_ < 0)
        return fail(LocalizedTools::kNoTemporaryFile(spoolFolder_, std::strerror(errno)));
    return true;
}

bool InputSource::check() {
    // The constructor failed and error() already says why.
    if (fd_ < 0)
        return false;
    struct stat st = {};
    if (::fstat(fd_, &st) != 0)
        return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return fail(LocalizedTools::kIsDirectory());
    FileState before;
    // The current offset becomes the start, so standard input redirected from a partly read file
    // is read again from there. A regular file whose offset cannot be read is spooled like a pipe.
    const bool regular = S_ISREG(st.st_mode) && (start_ = ::lseek(fd_, 0, SEEK_CUR)) >= 0;
    if (regular) {
        if (!fileState(before))
            return false;
    } else if (!createSpool()) {
        return false;
    }

    // The buffer holds the text from the last place where it may be cut (at most the limit
    // and a character) and a new chunk after it.
    const std::size_t chunk = sizes_.chunk;
    const std::size_t limit = sizes_.segmentLimit;
    // kept stays below limit + 4 (see below), so limit + 8 leaves room for it in front of every
    // new chunk.
    std::vector<char> buffer(limit + 8 + chunk);
    std::size_t kept = 0;   // bytes kept at the front of the buffer
    std::size_t offset = 0; // input offset of buffer[0]
    Utf8Stream utf8;
    for (bool end = false; !end;) {
        const long n = readFull(fd_, buffer.data() + kept, chunk);
        if (n < 0)
            return fail(std::strerror(errno));
        // A read shorter than a chunk is the end. A final read of zero bytes adds no checksum,
        // which matches next(), whose last read is then empty as well.
        end = static_cast<std::size_t>(n) < chunk;
        const std::string_view fresh(buffer.data() + kept, static_cast<std::size_t>(n));
        if (n > 0)
            checksums_.push_back(checksum(fresh));
        if (spool_ >= 0 && !FileIo::writeAll(spool_, fresh))
            return fail(LocalizedTools::kCannotWriteTemporary(spoolFolder_, std::strerror(errno)));
        // add() returns the input offset of the first bad byte.
        if (const auto bad = utf8.add(fresh))
            return fail(invalidAt(*bad));

        // Walk from cut to cut, each at most `limit` bytes after the one before.
        const std::string_view text(buffer.data(), kept + fresh.size());
        std::size_t cut = 0;
        // Until the end, a step needs limit + 4 bytes after the last cut, because a character
        // starting at cut + limit may need four bytes to decode. Example: with limit 4096 and 4098
        // bytes after the cut, the loop waits for the next chunk.
        while (text.size() - cut > limit && (end || text.size() - cut >= limit + 4)) {
            const std::size_t next = form_.lastCut(text, cut, cut + limit);
            if (next == std::string_view::npos)
                return fail(LocalizedTools::kNoBoundary(std::to_string(limit),
                                                        std::to_string(offset + cut)));
            cut = next;
        }
        if (!end) {
            // Moving the cut near the end keeps few bytes; when no cut is found, everything from
            // the last cut is kept.
            const std::size_t next =
                form_.lastCut(text, cut, std::min(cut + limit, text.size() - 1));
            if (next != std::string_view::npos)
                cut = next;
        }
        // After the loop, text.size() - cut is at most limit at the end and below limit + 4 before
        // it.
        kept = text.size() - cut;
        std::memmove(buffer.data(), text.data() + cut, kept);
        offset += cut;
    }
    if (const auto cutOff = utf8.finish())
        return fail(LocalizedTools::kEndsInsideCharacter(invalidAt(*cutOff)));

    if (regular) {
        if (!fileState(state_))
            return false;
        // A different size or modification time means the file was written during the pass.
        if (!(state_ == before))
            return changed();
        // The spool exists whenever the input is no regular file (createSpool above).
        // NOLINTNEXTLINE(clang-analyzer-unix.StdCLibraryFunctions)
    } else if (::lseek(spool_, 0, SEEK_SET) < 0) {
        return fail(std::strerror(errno));
    }
    return true;
}

bool InputSource::next(std::string_view& piece) {
    piece = {};
    if (ended_) {
        // After the end, every further call hands over an empty piece.
        buffer_ = std::vector<char>(); // the other inputs need no memory of this one
        return true;
    }
    if (buffer_.empty())
        buffer_.resize(sizes_.chunk);
    // A regular file is read with pread from where the first pass began, whatever the descriptor's
    // offset is now.
    off_t at = start_ + position_;
    const long n = spool_ >= 0 ? readFull(spool_, buffer_.data(), buffer_.size())
                               : readFull(fd_, buffer_.data(), buffer_.size(), &at);
    if (n < 0)
        return fail(std::strerror(errno));
    piece = std::string_view(buffer_.data(), static_cast<std::size_t>(n));
    if (n > 0) {
        // A chunk beyond those seen, or one with a different checksum, means the input changed.
        if (chunksRead_ >= checksums_.size() || checksum(piece) != checksums_[chunksRead_])
            return changed();
        if (utf8_.add(piece))
            return changed();
        ++chunksRead_;
        position_ += n;
    }
    if (piece.size() < buffer_.size()) {
        ended_ = true;
        // Fewer chunks than the first pass read, or text ending inside a character, means the
        // input changed.
        if (chunksRead_ != checksums_.size() || utf8_.finish())
            return changed();
        if (spool_ < 0) {
            FileState now;
            if (!fileState(now))
                return false;
            if (!(now == state_))
                return changed();
        }
        // A non-empty last piece points into buffer_, so that memory is freed only on the next
        // call.
        if (piece.empty())
            buffer_ = std::vector<char>();
    }
    return true;
}
