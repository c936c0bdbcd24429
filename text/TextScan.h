#pragma once
// The vector scan behind protected NFC and the warning scans. It finds, at memory speed, the
// few places where a text needs a closer look: characters outside a set that a caller may
// pass over unexamined (ASCII, U+0080..U+02FF, most of U+3000..U+9FFF and the Hangul
// syllables from U+B000 on, and more blocks that the caller's own data allow), and the byte
// pairs that may start a protected character. SSE2 everywhere, AVX2 where the processor
// has it.

#include "text/ProtectedCharacters.h"
#include "text/Utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace UnicodeNormalization {
namespace scan {

// A protected character's first two bytes: `lead`, then a byte in [low, high].
struct LeadPair {
    unsigned char lead;
    unsigned char low;
    unsigned char high;
};

namespace detail {

struct PairSpan {
    std::array<bool, 256> seen{};
    std::array<unsigned char, 256> low{};
    std::array<unsigned char, 256> high{};
};

constexpr PairSpan protectedPairSpan() {
    PairSpan span;
    for (auto r : kProtectedRanges)
        for (char32_t c = r.first; c <= r.last; ++c) {
            const Utf8::Encoded e = Utf8::encode(c);
            const unsigned char lead = e.bytes[0];
            const unsigned char second = e.bytes[1];
            if (!span.seen[lead]) {
                span.seen[lead] = true;
                span.low[lead] = span.high[lead] = second;
            }
            span.low[lead] = second < span.low[lead] ? second : span.low[lead];
            span.high[lead] = second > span.high[lead] ? second : span.high[lead];
        }
    return span;
}

constexpr std::size_t protectedLeadCount() {
    std::size_t n = 0;
    for (bool seen : protectedPairSpan().seen)
        n += seen;
    return n;
}
} // namespace detail

// One entry per lead byte of a protected character, with the range of its second bytes.
inline constexpr auto kProtectedPairs = [] {
    constexpr detail::PairSpan span = detail::protectedPairSpan();
    std::array<LeadPair, detail::protectedLeadCount()> pairs{};
    std::size_t k = 0;
    for (int b = 0; b < 256; ++b)
        if (span.seen[b])
            pairs[k++] = {static_cast<unsigned char>(b), span.low[b], span.high[b]};
    return pairs;
}();

// What the vector scan tests: consecutive lead bytes whose second-byte ranges overlap share
// one test (two leads at most, so that the merged range stays narrow).
struct LeadGroup {
    unsigned char firstLead;
    unsigned char lastLead;
    unsigned char low;
    unsigned char high;
};

namespace detail {
constexpr std::size_t groupProtectedPairs(LeadGroup* out) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < kProtectedPairs.size(); ++k) {
        const LeadPair p = kProtectedPairs[k];
        if (n > 0) {
            LeadGroup& g = out[n - 1];
            if (g.firstLead == g.lastLead && p.lead == g.lastLead + 1 && p.low <= g.high &&
                g.low <= p.high) {
                g.lastLead = p.lead;
                g.low = p.low < g.low ? p.low : g.low;
                g.high = p.high > g.high ? p.high : g.high;
                continue;
            }
        }
        out[n++] = {p.lead, p.lead, p.low, p.high};
    }
    return n;
}
constexpr std::size_t protectedGroupCount() {
    std::array<LeadGroup, kProtectedPairs.size()> groups{};
    return groupProtectedPairs(groups.data());
}
} // namespace detail

inline constexpr auto kProtectedGroups = [] {
    std::array<LeadGroup, kProtectedPairs.size()> all{};
    detail::groupProtectedPairs(all.data());
    std::array<LeadGroup, detail::protectedGroupCount()> groups{};
    for (std::size_t k = 0; k < groups.size(); ++k)
        groups[k] = all[k];
    return groups;
}();

// Every protected character's lead byte is one that the unsettled scan stops at, so a scan
// that passes a byte over never passes over a protected character.
static_assert([] {
    for (LeadPair p : kProtectedPairs)
        if (!((p.lead >= 0xCC && p.lead <= 0xE2) || p.lead == 0xEA || p.lead >= 0xEE))
            return false;
    return true;
}());

struct RegionEnd {
    std::size_t protectedAt; // a byte pair that may start a protected character, or the size
    std::size_t settledFrom; // the byte after the last unsettled lead before a long settled
                             // stretch, or the size
};

// Scanning a stretch to be normalized from `from` (the last unsettled lead before it at
// `lastUnsettled`): where it has to end, at a possible protected character or before at
// least `minimumSettled` settled bytes.
RegionEnd findRegionEnd(std::string_view text, std::size_t from, std::size_t lastUnsettled,
                        std::size_t minimumSettled);

// The length of a prefix of the text that is well-formed UTF-8 and ends where a character
// starts: the whole text, or a point before its first ill-formed sequence (0 when no vector
// check is available). Utf8::firstInvalid goes on from there one character at a time.
std::size_t validPrefix(std::string_view text);

// The code points that a caller may pass over: the fixed set of the vector scan, widened by
// the 64-code-point blocks below U+10000 that hold only such code points. Built from the
// caller's own predicate (ICU's data for NFC, the regular-expression engine's for marks); the
// fixed set is checked against it, and the set is usable only when they agree.
class SettledSet {
public:
    // `isSettled(c)` for every code point below U+10000 but the surrogates.
    template <typename IsSettled> explicit SettledSet(const IsSettled& isSettled) {
        build([](char32_t c, const void* f) { return (*static_cast<const IsSettled*>(f))(c); },
              &isSettled);
    }

    bool usable() const { return usable_; }
    bool containsBlockOf(char32_t c) const {
        return c < 0x10000 && (blocks_[c >> 12] >> ((c >> 6) & 63) & 1) != 0;
    }
    // Offset of the first character at or after `from` that the caller has to look at
    // (neither in the fixed set nor in a settled block), or text.size().
    std::size_t firstUnsettled(std::string_view text, std::size_t from) const;

private:
    void build(bool (*isSettled)(char32_t, const void*), const void* context);

    std::array<std::uint64_t, 16> blocks_{};
    bool usable_ = false;
};

// Receives protected NFC in pieces, in order: text to copy as it is (settled text and
// protected characters), and stretches to normalize on their own.
class ProtectedNfcSink {
public:
    virtual ~ProtectedNfcSink() = default;
    virtual void copy(std::string_view piece) = 0;
    virtual void normalize(std::string_view piece) = 0;
};

// Cuts the text for protected NFC. `settled` holds only code points that NFC leaves as they
// are and that have a normalization boundary before them, so every cut lies where no
// normalization reaches across: before a settled character, or at a protected one.
void planProtectedNfc(std::string_view text, const SettledSet& settled, ProtectedNfcSink& sink);

} // namespace scan
} // namespace UnicodeNormalization
