/*
 * Sends each scan call either to the AVX2 kernels or to the baseline ones, chosen once at start-up
 * by kUseAvx2. The baseline kernels use SSE2 or plain byte loops, and both kinds are built from
 * the same ScanKernel.inc and ComposeKernel.inc over an Ops type. SettledSet::build records which
 * 64-code-point blocks below U+10000 hold only settled code points. It then marks the set usable
 * only if the NFC scan stops at every unsettled code point. After that, firstUnsettled can pass
 * over settled blocks.
 */
#include "text/TextScan.h"

#include "text/CompositionData.h"
#include "text/ProtectedCharacters.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace UnicodeNormalization {
namespace scan {

// The vector kernels for SSE2, the x86-64 baseline, or for plain bytes elsewhere (and with
// the compile definition TOVALIN_SCAN_PORTABLE, to test them).
namespace baseline {
#if defined(__SSE2__) && !defined(TOVALIN_SCAN_PORTABLE)
struct Ops {
    using Vec = __m128i;
    static constexpr std::size_t kWidth = 16;
    static Vec load(const unsigned char* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static void store(unsigned char* p, Vec v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }
    static Vec set1(unsigned char b) { return _mm_set1_epi8(static_cast<char>(b)); }
    static Vec sub(Vec a, Vec b) { return _mm_sub_epi8(a, b); }
    static Vec eq(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
    // _mm_cmplt_epi8 compares signed bytes, the same test the AVX2 Ops makes with cmpgt(b, a).
    static Vec lessSigned(Vec a, Vec b) { return _mm_cmplt_epi8(a, b); }
    static Vec maxU8(Vec a, Vec b) { return _mm_max_epu8(a, b); }
    static Vec orV(Vec a, Vec b) { return _mm_or_si128(a, b); }
    static Vec andV(Vec a, Vec b) { return _mm_and_si128(a, b); }
    static std::uint32_t bits(Vec v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
};
#else
// Mirrors the SSE2 Ops lane by lane, so the shared kernels give the same offsets on either one.
struct Ops {
    static constexpr std::size_t kWidth = 16;
    struct Vec {
        std::array<unsigned char, kWidth> b;
    };
    template <typename F> static Vec map(Vec a, Vec b, F f) {
        Vec r{};
        for (std::size_t i = 0; i < kWidth; ++i)
            r.b[i] = static_cast<unsigned char>(f(a.b[i], b.b[i]));
        return r;
    }
    static Vec load(const unsigned char* p) {
        Vec v{};
        for (std::size_t i = 0; i < kWidth; ++i)
            v.b[i] = p[i];
        return v;
    }
    static void store(unsigned char* p, Vec v) {
        for (std::size_t i = 0; i < kWidth; ++i)
            p[i] = v.b[i];
    }
    static Vec set1(unsigned char x) {
        Vec v{};
        v.b.fill(x);
        return v;
    }
    static Vec sub(Vec a, Vec b) {
        // map stores each result as unsigned char, so the difference wraps modulo 256 as
        // _mm_sub_epi8 does: 0x10 - 0x20 gives 0xF0.
        return map(a, b, [](int x, int y) { return x - y; });
    }
    static Vec eq(Vec a, Vec b) {
        return map(a, b, [](int x, int y) { return x == y ? 0xFF : 0; });
    }
    static Vec lessSigned(Vec a, Vec b) {
        return map(a, b, [](unsigned char x, unsigned char y) {
            return static_cast<signed char>(x) < static_cast<signed char>(y) ? 0xFF : 0;
        });
    }
    static Vec maxU8(Vec a, Vec b) {
        // The lambda's int arguments come from unsigned char lanes, so this is an unsigned
        // maximum, matching _mm_max_epu8.
        return map(a, b, [](int x, int y) { return x > y ? x : y; });
    }
    static Vec orV(Vec a, Vec b) {
        return map(a, b, [](int x, int y) { return x | y; });
    }
    static Vec andV(Vec a, Vec b) {
        return map(a, b, [](int x, int y) { return x & y; });
    }
    // Takes the top bit of lane i into bit i, as movemask does; the 16 lanes fill bits 0 to 15.
    static std::uint32_t bits(Vec v) {
        std::uint32_t m = 0;
        for (std::size_t i = 0; i < kWidth; ++i)
            m |= static_cast<std::uint32_t>(v.b[i] >> 7) << i;
        return m;
    }
};
#endif
#include "text/ScanKernel.inc"
// The composer, on the kernels above:
#include "text/ComposeKernel.inc"
} // namespace baseline

#if defined(__x86_64__) || defined(__i386__)
// ScanAvx2.cpp, compiled for AVX2; called only where the processor has it.
std::size_t countStopsAvx2(Stops stops, const unsigned char* text, std::size_t size);
std::size_t findUnsettledOutsideAvx2(const unsigned char* text, std::size_t size, std::size_t from,
                                     const std::uint64_t* blocks);
std::size_t validPrefixAvx2(const unsigned char* text, std::size_t size);
void composeTextAvx2(const compose::CompositionData& data, std::string_view text, std::string& out);
#endif

namespace {

// TOVALIN_SCAN_BASELINE_ONLY (a compile definition) keeps to the baseline kernels, to test
// them on a machine with AVX2.
const bool kUseAvx2 = [] {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(TOVALIN_SCAN_BASELINE_ONLY)
    // __builtin_cpu_supports needs the CPU data set up first, and this initializer may run before
    // the runtime has done so.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}();

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::size_t countStops(Stops stops, std::string_view text) {
#if defined(__x86_64__) || defined(__i386__)
    if (kUseAvx2)
        return countStopsAvx2(stops, bytes(text), text.size());
#endif
    return stops == Stops::kNfkc ? baseline::countStops<Stops::kNfkc>(bytes(text), text.size())
                                 : baseline::countStops<Stops::kNfc>(bytes(text), text.size());
}

} // namespace

std::size_t validPrefix(std::string_view text) {
#if defined(__x86_64__) || defined(__i386__)
    if (kUseAvx2)
        return validPrefixAvx2(bytes(text), text.size());
#endif
    // Without AVX2 there is no vector check, so the caller validates from offset 0 one character
    // at a time.
    return 0;
}

namespace detail {

bool stopsAtEveryUnsettled(Stops stops, bool (*isSettled)(char32_t, const void*),
                           const void* context) {
    // The code points that are not settled, all in one text. The scan stops at most once per
    // character (only at lead bytes), so one stop per character means it stops at each.
    std::string unsettled;
    // Counts the unsettled code points. For example, if only U+0300 and U+4E00 are unsettled, then
    // count is 2 and the scan must stop exactly twice.
    std::size_t count = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || isSettled(c, context))
            continue; // surrogates are never decoded as characters
        ++count;
        Utf8::append(unsettled, c);
    }
    // The scan stops at most once per character, so equal counts mean it stopped at every
    // unsettled character.
    return countStops(stops, unsettled) == count;
}

} // namespace detail

void SettledSet::build(bool (*isSettled)(char32_t, const void*), const void* context) {
    // The blocks where every code point is settled.
    blocks_.fill(~std::uint64_t{0});
    for (char32_t c = 0; c < 0x10000; ++c)
        if (!(c >= 0xD800 && c <= 0xDFFF) && !isSettled(c, context))
            blocks_[c >> 12] &= ~(std::uint64_t{1} << ((c >> 6) & 63));
    // Only the NFC stops are checked here, whatever form the caller scans with later.
    usable_ = detail::stopsAtEveryUnsettled(Stops::kNfc, isSettled, context);
}

std::size_t SettledSet::firstUnsettled(std::string_view text, std::size_t from) const {
#if defined(__x86_64__) || defined(__i386__)
    if (kUseAvx2)
        return findUnsettledOutsideAvx2(bytes(text), text.size(), from, blocks_.data());
#endif
    return baseline::findUnsettledOutside(bytes(text), text.size(), from, blocks_.data());
}

// The AVX2 entry point picks the NFC or NFKC kernel itself from data.form(); the baseline path
// makes that choice here.
void composeText(const compose::CompositionData& data, std::string_view text, std::string& out) {
#if defined(__x86_64__) || defined(__i386__)
    if (kUseAvx2)
        return composeTextAvx2(data, text, out);
#endif
    if (data.form() == compose::Form::kNfkc)
        baseline::composeText<Stops::kNfkc>(data, text, out);
    else
        baseline::composeText<Stops::kNfc>(data, text, out);
}

} // namespace scan
} // namespace UnicodeNormalization
