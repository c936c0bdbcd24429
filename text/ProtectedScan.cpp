/*
 * Finds protected characters in UTF-8 by looking first for bytes that may start one, as
 * kProtectedLeadBytes flags them, then decoding there and testing isProtected. At compile time the
 * flagged bytes become runs of consecutive values, so SSE2 tests sixteen bytes against each run
 * with one compare. mayNeedNormalization is a separate byte test: true when any byte is 0xCC or
 * above.
 */
#include "ProtectedScan.h"

#include "ProtectedCharacters.h"
#include "Utf8.h"

#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace UnicodeNormalization {
namespace {

struct ByteRange {
    unsigned char first;
    unsigned char last;
};

// A byte begins a run when it is flagged and the byte before it is not.
constexpr std::size_t kLeadRangeCount = [] {
    std::size_t n = 0;
    for (int b = 0; b < 256; ++b)
        n += kProtectedLeadBytes[b] && (b == 0 || !kProtectedLeadBytes[b - 1]);
    return n;
}();

// Flagged bytes 0xE1, 0xE2 and 0xE3 would make the single range {0xE1, 0xE3}.
constexpr auto kLeadRanges = [] {
    std::array<ByteRange, kLeadRangeCount> ranges{};
    std::size_t i = 0;
    for (int b = 0; b < 256; ++b) {
        if (!kProtectedLeadBytes[b])
            continue;
        if (b == 0 || !kProtectedLeadBytes[b - 1])
            ranges[i++] = {static_cast<unsigned char>(b), static_cast<unsigned char>(b)};
        else
            ranges[i - 1].last = static_cast<unsigned char>(b);
    }
    return ranges;
}();

// The lowest run starts at 0xC2 or above, so no ASCII byte is ever a candidate.
static_assert(kLeadRanges.front().first >= 0xC2, "protected characters are all non-ASCII");

bool isCandidateLead(unsigned char b) { return kProtectedLeadBytes[b]; }

#if defined(__SSE2__)
// Mask of the bytes of a 16-byte block that fall in one of the lead-byte ranges. Unsigned
// range tests become one signed compare each after shifting the range to the bottom.
int candidateMask(__m128i block) {
    // Subtracting first - 0x80 moves first to -128 and last to -128 + (last - first); bytes below
    // first wrap to large positive values. For run 0xE1..0xE3, 0xE3 becomes -126, which is below
    // the bound -125, while 0xE4 becomes -125 and is not.
    __m128i any = _mm_setzero_si128();
    for (const ByteRange r : kLeadRanges) {
        const __m128i shifted =
            _mm_sub_epi8(block, _mm_set1_epi8(static_cast<char>(r.first - 0x80)));
        const __m128i inside =
            _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(r.last - r.first - 0x7F)));
        any = _mm_or_si128(any, inside);
    }
    return _mm_movemask_epi8(any);
}
#endif

// Offset of the next byte at or after `from` that may start a protected character.
std::size_t nextCandidate(std::string_view s, std::size_t from) {
    const auto* data = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t i = from;
#if defined(__SSE2__)
    // Whole 16-byte blocks first; the byte loop below takes the tail, or everything without SSE2.
    for (; i + 16 <= s.size(); i += 16) {
        const int mask =
            candidateMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
        if (mask != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < s.size(); ++i)
        if (isCandidateLead(data[i]))
            return i;
    return std::string_view::npos;
}

} // namespace

ProtectedHit findProtected(std::string_view text, std::size_t from) {
    // A candidate that does not decode to a protected character is skipped by one byte only; npos
    // with length 0 means none was found.
    for (std::size_t i = nextCandidate(text, from); i != std::string_view::npos;
         i = nextCandidate(text, i + 1)) {
        const Utf8::Decoded d = Utf8::decodeAt(text, i);
        if (d.valid && isProtected(d.codePoint))
            return {i, d.length};
    }
    return {std::string_view::npos, 0};
}

bool mayNeedNormalization(std::string_view text) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
#if defined(__SSE2__)
    // Signed view: bytes 0xCC..0xFF are -52..-1, everything else compares below or above.
    const __m128i low = _mm_set1_epi8(static_cast<char>(0xCB));
    // Stops at the first block with such a byte; the remaining bytes are tested one by one below.
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i high = _mm_and_si128(_mm_cmpgt_epi8(block, low),
                                           _mm_cmplt_epi8(block, _mm_setzero_si128()));
        if (_mm_movemask_epi8(high) != 0)
            return true;
    }
#endif
    for (; i < text.size(); ++i)
        if (data[i] >= 0xCC)
            return true;
    return false;
}

} // namespace UnicodeNormalization
