// The vector kernels of the text scan for AVX2. Everything in this file is compiled for AVX2
// and runs only after TextScan.cpp has found it on the processor.

#include "text/CompositionData.h"
#include "text/TextScan.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace UnicodeNormalization::scan {
namespace avx2 {

struct Ops {
    using Vec = __m256i;
    static constexpr std::size_t kWidth = 32;
    static Vec load(const unsigned char* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static void store(unsigned char* p, Vec v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }
    static Vec set1(unsigned char b) { return _mm256_set1_epi8(static_cast<char>(b)); }
    static Vec sub(Vec a, Vec b) { return _mm256_sub_epi8(a, b); }
    static Vec eq(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }
    static Vec lessSigned(Vec a, Vec b) { return _mm256_cmpgt_epi8(b, a); }
    static Vec maxU8(Vec a, Vec b) { return _mm256_max_epu8(a, b); }
    static Vec orV(Vec a, Vec b) { return _mm256_or_si256(a, b); }
    static Vec andV(Vec a, Vec b) { return _mm256_and_si256(a, b); }
    static std::uint32_t bits(Vec v) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
};

#include "text/ScanKernel.inc"
// The composer, on the kernels above:
#include "text/ComposeKernel.inc"

// UTF-8 validation after Keiser and Lemire, "Validating UTF-8 in less than one instruction
// per byte" (2021): three table look-ups on the nibbles of each byte and the byte before it
// classify every pair of bytes; the bytes two and three after a lead are checked apart.
namespace validation {

constexpr unsigned char kTooShort = 1 << 0;  // lead or ASCII, then a continuation... missing
constexpr unsigned char kTooLong = 1 << 1;   // ASCII, then a continuation
constexpr unsigned char kOverlong3 = 1 << 2; // E0 80..9F
constexpr unsigned char kTooLarge = 1 << 3;  // F4 90.., F5..
constexpr unsigned char kSurrogate = 1 << 4; // ED A0..BF
constexpr unsigned char kOverlong2 = 1 << 5; // C0, C1
constexpr unsigned char kTooLarge1000 = 1 << 6;
constexpr unsigned char kOverlong4 = 1 << 6; // F0 80..8F
constexpr unsigned char kTwoConts = 1 << 7;  // a continuation after a continuation
constexpr unsigned char kCarry = kTooShort | kTooLong | kTwoConts;

__m256i table(unsigned char a0, unsigned char a1, unsigned char a2, unsigned char a3,
              unsigned char a4, unsigned char a5, unsigned char a6, unsigned char a7,
              unsigned char a8, unsigned char a9, unsigned char a10, unsigned char a11,
              unsigned char a12, unsigned char a13, unsigned char a14, unsigned char a15) {
    const __m128i t = _mm_setr_epi8(
        static_cast<char>(a0), static_cast<char>(a1), static_cast<char>(a2), static_cast<char>(a3),
        static_cast<char>(a4), static_cast<char>(a5), static_cast<char>(a6), static_cast<char>(a7),
        static_cast<char>(a8), static_cast<char>(a9), static_cast<char>(a10),
        static_cast<char>(a11), static_cast<char>(a12), static_cast<char>(a13),
        static_cast<char>(a14), static_cast<char>(a15));
    return _mm256_broadcastsi128_si256(t);
}

struct Tables {
    __m256i byte1High, byte1Low, byte2High, lowNibble;
    Tables()
        : byte1High(table(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
                          kTooLong, kTwoConts, kTwoConts, kTwoConts, kTwoConts,
                          kTooShort | kOverlong2, kTooShort, kTooShort | kOverlong3 | kSurrogate,
                          kTooShort | kTooLarge | kTooLarge1000 | kOverlong4)),
          byte1Low(table(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry,
                         kCarry, kCarry | kTooLarge, kCarry | kTooLarge | kTooLarge1000,
                         kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                         kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                         kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
                         kCarry | kTooLarge | kTooLarge1000,
                         kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
                         kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000)),
          byte2High(
              table(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                    kTooShort,
                    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
                    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
                    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
                    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge, kTooShort,
                    kTooShort, kTooShort, kTooShort)),
          lowNibble(_mm256_set1_epi8(0x0F)) {}
};

// The block `input` shifted by n bytes, with the last n bytes of `previous` in front.
template <int n> __m256i before(__m256i input, __m256i previous) {
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - n);
}

__m256i errors(const Tables& t, __m256i input, __m256i previous) {
    const __m256i prev1 = before<1>(input, previous);
    const __m256i high1 = _mm256_and_si256(_mm256_srli_epi16(prev1, 4), t.lowNibble);
    const __m256i low1 = _mm256_and_si256(prev1, t.lowNibble);
    const __m256i high2 = _mm256_and_si256(_mm256_srli_epi16(input, 4), t.lowNibble);
    const __m256i special =
        _mm256_and_si256(_mm256_and_si256(_mm256_shuffle_epi8(t.byte1High, high1),
                                          _mm256_shuffle_epi8(t.byte1Low, low1)),
                         _mm256_shuffle_epi8(t.byte2High, high2));
    // Bytes two and three after a lead of three or four bytes must be continuations.
    const __m256i third = _mm256_subs_epu8(before<2>(input, previous), _mm256_set1_epi8(0x60));
    const __m256i fourth = _mm256_subs_epu8(before<3>(input, previous), _mm256_set1_epi8(0x70));
    const __m256i must =
        _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    return _mm256_xor_si256(must, special);
}

} // namespace validation

} // namespace avx2

// The length of a prefix of the text that is well-formed and ends at a character boundary:
// the whole text, or a point at most a few bytes before its first ill-formed sequence.
std::size_t validPrefixAvx2(const unsigned char* text, std::size_t size) {
    static const avx2::validation::Tables tables;
    __m256i previous = _mm256_setzero_si256();
    std::size_t i = 0;
    const auto resync = [&](std::size_t block) {
        // Everything before the block is well-formed but for a character that may run into
        // it: start over at that character.
        std::size_t start = block;
        for (std::size_t back = 1; back <= 3 && back <= block; ++back)
            if ((text[block - back] & 0xC0) != 0x80) {
                start = block - back;
                break;
            }
        return start;
    };
    for (; i + 64 <= size; i += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + 32));
        if (_mm256_movemask_epi8(_mm256_or_si256(a, b)) == 0 &&
            _mm256_movemask_epi8(previous) == 0) {
            previous = b; // ASCII only, and nothing left open before it
            continue;
        }
        const __m256i e = _mm256_or_si256(avx2::validation::errors(tables, a, previous),
                                          avx2::validation::errors(tables, b, a));
        if (!_mm256_testz_si256(e, e))
            return resync(i);
        previous = b;
    }
    // The rest, and a block of zeros after it that ends any sequence left open.
    alignas(32) unsigned char last[96] = {};
    for (std::size_t k = i; k < size; ++k)
        last[k - i] = text[k];
    for (std::size_t off = 0; off < 96; off += 32) {
        const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(last + off));
        const __m256i e = avx2::validation::errors(tables, a, previous);
        if (!_mm256_testz_si256(e, e))
            return resync(i);
        previous = a;
    }
    return size;
}

std::size_t findUnsettledOutsideAvx2(const unsigned char* text, std::size_t size, std::size_t from,
                                     const std::uint64_t* blocks) {
    return avx2::findUnsettledOutside(text, size, from, blocks);
}

std::size_t countStopsAvx2(Stops stops, const unsigned char* text, std::size_t size) {
    return stops == Stops::kNfkc ? avx2::countStops<Stops::kNfkc>(text, size)
                                 : avx2::countStops<Stops::kNfc>(text, size);
}

void composeTextAvx2(const compose::CompositionData& data, std::string_view text,
                     std::string& out) {
    if (data.form() == compose::Form::kNfkc)
        avx2::composeText<Stops::kNfkc>(data, text, out);
    else
        avx2::composeText<Stops::kNfc>(data, text, out);
}

} // namespace UnicodeNormalization::scan

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
