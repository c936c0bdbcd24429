#include "text/TextScan.h"

#include "text/ProtectedCharacters.h"
#include "text/Utf8.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
    static Vec set1(unsigned char b) { return _mm_set1_epi8(static_cast<char>(b)); }
    static Vec sub(Vec a, Vec b) { return _mm_sub_epi8(a, b); }
    static Vec eq(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
    static Vec lessSigned(Vec a, Vec b) { return _mm_cmplt_epi8(a, b); }
    static Vec maxU8(Vec a, Vec b) { return _mm_max_epu8(a, b); }
    static Vec orV(Vec a, Vec b) { return _mm_or_si128(a, b); }
    static Vec andV(Vec a, Vec b) { return _mm_and_si128(a, b); }
    static std::uint32_t bits(Vec v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
};
#else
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
    static Vec set1(unsigned char x) {
        Vec v{};
        v.b.fill(x);
        return v;
    }
    static Vec sub(Vec a, Vec b) {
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
        return map(a, b, [](int x, int y) { return x > y ? x : y; });
    }
    static Vec orV(Vec a, Vec b) {
        return map(a, b, [](int x, int y) { return x | y; });
    }
    static Vec andV(Vec a, Vec b) {
        return map(a, b, [](int x, int y) { return x & y; });
    }
    static std::uint32_t bits(Vec v) {
        std::uint32_t m = 0;
        for (std::size_t i = 0; i < kWidth; ++i)
            m |= static_cast<std::uint32_t>(v.b[i] >> 7) << i;
        return m;
    }
};
#endif
#include "text/ScanKernel.inc"
} // namespace baseline

#if defined(__x86_64__) || defined(__i386__)
// ScanAvx2.cpp, compiled for AVX2; called only where the processor has it.
RegionEnd findRegionEndAvx2(const unsigned char* text, std::size_t size, std::size_t from,
                            std::size_t lastUnsettled, std::size_t minimumSettled);
std::size_t countUnsettledAvx2(const unsigned char* text, std::size_t size);
std::size_t findUnsettledOutsideAvx2(const unsigned char* text, std::size_t size, std::size_t from,
                                     const std::uint64_t* blocks);
std::size_t validPrefixAvx2(const unsigned char* text, std::size_t size);
#endif

namespace {

// TOVALIN_SCAN_BASELINE_ONLY (a compile definition) keeps to the baseline kernels, to test
// them on a machine with AVX2.
const bool kUseAvx2 = [] {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(TOVALIN_SCAN_BASELINE_ONLY)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}();

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Settled text between an unsettled character and the next is handed to ICU along with it
// when shorter than this: a call per few bytes would cost more than it saves.
constexpr std::size_t kMinimumSettledStretch = 64;

} // namespace

RegionEnd findRegionEnd(std::string_view text, std::size_t from, std::size_t lastUnsettled,
                        std::size_t minimumSettled) {
#if defined(__x86_64__) || defined(__i386__)
    if (kUseAvx2)
        return findRegionEndAvx2(bytes(text), text.size(), from, lastUnsettled, minimumSettled);
#endif
    return baseline::findRegionEnd(bytes(text), text.size(), from, lastUnsettled, minimumSettled);
}

std::size_t validPrefix(std::string_view text) {
#if defined(__x86_64__) || defined(__i386__)
    if (kUseAvx2)
        return validPrefixAvx2(bytes(text), text.size());
#endif
    return 0;
}

std::size_t countUnsettled(std::string_view text) {
#if defined(__x86_64__) || defined(__i386__)
    if (kUseAvx2)
        return countUnsettledAvx2(bytes(text), text.size());
#endif
    return baseline::countUnsettled(bytes(text), text.size());
}

void SettledSet::build(bool (*isSettled)(char32_t, const void*), const void* context) {
    // The blocks where every code point is settled; and the code points that are not, all in
    // one text: the vector scan has to stop at each of them.
    blocks_.fill(~std::uint64_t{0});
    std::string unsettled;
    std::size_t count = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || isSettled(c, context))
            continue; // surrogates are never decoded as characters
        blocks_[c >> 12] &= ~(std::uint64_t{1} << ((c >> 6) & 63));
        ++count;
        Utf8::append(unsettled, c);
    }
    // The scan stops at most once per character (only at lead bytes), so one stop per
    // character means it stops at every one of them.
    usable_ = countUnsettled(unsettled) == count;
}

std::size_t SettledSet::firstUnsettled(std::string_view text, std::size_t from) const {
#if defined(__x86_64__) || defined(__i386__)
    if (kUseAvx2)
        return findUnsettledOutsideAvx2(bytes(text), text.size(), from, blocks_.data());
#endif
    return baseline::findUnsettledOutside(bytes(text), text.size(), from, blocks_.data());
}

void planProtectedNfc(std::string_view text, const SettledSet& settled, ProtectedNfcSink& sink) {
    const std::size_t size = text.size();
    const auto* data = bytes(text);
    std::size_t copyFrom = 0; // text before this has gone to the sink
    std::size_t floor = 0;    // no cut before this: the end of the last protected character
    std::size_t at = 0;       // settled or protected from copyFrom up to here
    for (;;) {
        // Pass over settled text and protected characters; they are copied as they are.
        const std::size_t stop = settled.firstUnsettled(text, at);
        if (stop == size)
            break;
        const Utf8::Decoded d = Utf8::decodeAt(text, stop);
        if (d.valid && isProtected(d.codePoint)) {
            at = floor = stop + d.length;
            continue;
        }
        // The character before the stop may combine with it, so it is normalized along. It is
        // settled: nothing reaches back across the cut before it.
        std::size_t begin = floor;
        for (std::size_t back = 1; back <= 4 && back <= stop - floor; ++back)
            if (!Utf8::isContinuation(data[stop - back])) {
                begin = stop - back;
                break;
            }
        if (begin > copyFrom)
            sink.copy(text.substr(copyFrom, begin - copyFrom));

        // Normalize up to a protected character or to a long settled stretch.
        std::size_t from = stop + 1;
        std::size_t lastUnsettled = stop;
        for (;;) {
            const RegionEnd end = findRegionEnd(text, from, lastUnsettled, kMinimumSettledStretch);
            if (end.protectedAt < size) {
                const Utf8::Decoded p = Utf8::decodeAt(text, end.protectedAt);
                if (!p.valid || !isProtected(p.codePoint)) {
                    from = end.protectedAt + 1;
                    lastUnsettled = end.protectedAt;
                    continue;
                }
                sink.normalize(text.substr(begin, end.protectedAt - begin));
                copyFrom = end.protectedAt;
                at = floor = end.protectedAt + p.length;
            } else if (end.settledFrom < size) {
                std::size_t cut = end.settledFrom;
                while (cut < size && Utf8::isContinuation(data[cut]))
                    ++cut;
                sink.normalize(text.substr(begin, cut - begin));
                copyFrom = at = floor = cut;
            } else {
                sink.normalize(text.substr(begin));
                return;
            }
            break;
        }
    }
    if (copyFrom < size)
        sink.copy(text.substr(copyFrom));
}

} // namespace scan
} // namespace UnicodeNormalization
