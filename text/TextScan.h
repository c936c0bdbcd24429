#pragma once
// The vector scan behind the composer and the warning scans. It finds, at memory speed, the
// few places where a text needs a closer look: characters outside a set that a caller may
// pass over unexamined (ASCII, U+0080..U+02FF, most of U+3000..U+9FFF and the Hangul
// syllables from U+B000 on, and more blocks that the caller's own data allow). SSE2
// everywhere, AVX2 where the processor has it.

#include "text/ProtectedCharacters.h"
#include "text/Utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace UnicodeNormalization {
namespace compose {
class CompositionData;
}

namespace scan {

// The two sets of characters that the vector scan passes over (ScanKernel.inc): for the
// canonical forms the fixed set above; for NFKC the same without U+0080..U+02FF and the
// compatibility characters of U+3000..U+33FF.
enum class Stops { kNfc, kNfkc };

// Every protected character starts with a byte that the scan stops at, so a scan that
// passes a character over never passes over a protected one.
static_assert([] {
    for (auto r : kProtectedRanges)
        for (char32_t c = r.first; c <= r.last; ++c) {
            const unsigned char lead = Utf8::encode(c).bytes[0];
            if (!((lead >= 0xCC && lead <= 0xE2) || lead == 0xEA || lead >= 0xEE))
                return false;
        }
    return true;
}());

// True when the scan with these stops stops at every code point below U+10000 (surrogates
// aside) for which `isSettled` is false: then everything it passes over is settled.
template <typename IsSettled> bool stopsAtEveryUnsettled(Stops stops, const IsSettled& isSettled);

// The length of a prefix of the text that is well-formed UTF-8 and ends where a character
// starts: the whole text, or a point before its first ill-formed sequence (0 when no vector
// check is available). Utf8::firstInvalid goes on from there one character at a time.
std::size_t validPrefix(std::string_view text);

// The code points that a caller may pass over: the fixed set of the vector scan, widened by
// the 64-code-point blocks below U+10000 that hold only such code points. Built from the
// caller's own predicate (the regular-expression engine's answers for marks); the fixed set
// is checked against it, and the set is usable only when they agree.
class SettledSet {
public:
    // `isSettled(c)` for every code point below U+10000 but the surrogates.
    template <typename IsSettled> explicit SettledSet(const IsSettled& isSettled) {
        build([](char32_t c, const void* f) { return (*static_cast<const IsSettled*>(f))(c); },
              &isSettled);
    }

    bool usable() const { return usable_; }
    // Offset of the first character at or after `from` that the caller has to look at
    // (neither in the fixed set nor in a settled block), or text.size().
    std::size_t firstUnsettled(std::string_view text, std::size_t from) const;

private:
    void build(bool (*isSettled)(char32_t, const void*), const void* context);

    std::array<std::uint64_t, 16> blocks_{};
    bool usable_ = false;
};

// Composes the text into `out` (replacing what it held) in the form of `data`, which must be
// usable: settled text is copied a vector at a time, the characters around the others are
// composed from the data's tables, and ICU normalizes what those do not cover.
void composeText(const compose::CompositionData& data, std::string_view text, std::string& out);

namespace detail {
bool stopsAtEveryUnsettled(Stops stops, bool (*isSettled)(char32_t, const void*),
                           const void* context);
}

template <typename IsSettled> bool stopsAtEveryUnsettled(Stops stops, const IsSettled& isSettled) {
    return detail::stopsAtEveryUnsettled(
        stops, [](char32_t c, const void* f) { return (*static_cast<const IsSettled*>(f))(c); },
        &isSettled);
}

} // namespace scan
} // namespace UnicodeNormalization
