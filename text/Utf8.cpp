/*
 * Finds the first ill-formed UTF-8 sequence in a text, converts Latin-1 bytes to UTF-8, and counts
 * or locates code points by their lead bytes. It builds on the decoder and encoder in Utf8.h and
 * keeps no state between calls.
 */
#include "text/Utf8.h"

#include "text/TextScan.h"

#include <cstring>

namespace Utf8 {

std::optional<std::size_t> firstInvalid(std::string_view s) {
    // A vector check passes over the well-formed text, 32 bytes at a time.
    std::size_t i = UnicodeNormalization::scan::validPrefix(s);
    const std::size_t n = s.size();
    while (i < n) {
        // Skip ASCII eight bytes at a time; most text is mostly ASCII.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        // The ASCII skip can stop exactly at the end, and decodeAt reads s[pos] with no bounds
        // check, so it must not be called at n.
        if (i >= n)
            break;
        const Decoded d = decodeAt(s, i);
        if (!d.valid)
            return i;
        i += d.length;
    }
    return std::nullopt;
}

std::string fromLatin1(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char c : bytes)
        append(utf8, static_cast<unsigned char>(c));
    return utf8;
}

// Any byte that is not a continuation byte counts as one code point, so an ill-formed stray lead
// byte counts as well.
std::size_t countCodePoints(std::string_view s) {
    std::size_t count = 0;
    for (unsigned char b : s)
        count += !isContinuation(b);
    return count;
}

std::size_t byteOffsetOfCodePoint(std::string_view s, std::size_t index) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i]))) {
            // Example: in "aé" (bytes 61 C3 A9), index 1 gives offset 1, and index 2 runs past the
            // end and gives 3, the size.
            if (seen == index)
                return i;
            ++seen;
        }
    }
    return s.size();
}

} // namespace Utf8
