/*
 * Finds combining marks and skin-tone modifiers in UTF-8. The mark search lets a SettledSet built
 * from "not a combining mark" skip runs it can pass over, then decodes each character it stops at
 * and tests ICU's general-category mask; the modifier search looks only for the four-byte pattern.
 */
#include "text/LeftoverMarks.h"

#include "text/TextScan.h"
#include "text/Utf8.h"

#include <cstring>
#include <unicode/uchar.h>

namespace LeftoverMarks {
namespace {

using UnicodeNormalization::scan::SettledSet;

// The characters the vector scan may pass over: none is a combining mark.
const SettledSet& markFree() {
    // Built on the first call and kept for the program's life.
    static const SettledSet set([](char32_t c) { return !isCombiningMark(c); });
    return set;
}

} // namespace

bool isCombiningMark(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

bool isSkinToneModifier(char32_t c) {
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

std::size_t nextCombiningMark(std::string_view text, std::size_t from) {
    const SettledSet& set = markFree();
    for (std::size_t at = from; at < text.size();) {
        // When the set is not usable, every character is decoded one by one.
        if (set.usable()) {
            at = set.firstUnsettled(text, at);
            if (at >= text.size())
                break;
        }
        const Utf8::Decoded d = Utf8::decodeAt(text, at);
        // Bytes that do not decode are stepped over, never reported.
        if (d.valid && isCombiningMark(d.codePoint))
            return at;
        at += d.length;
    }
    return text.size();
}

std::size_t nextSkinToneModifier(std::string_view text, std::size_t from) {
    // U+1F3FB..U+1F3FF are F0 9F 8F BB..BF in UTF-8, and nothing else is.
    const char* const data = text.data();
    // The memchr window ends three bytes before the end, so any lead found has three bytes after
    // it: with 10 bytes and at 0, leads are sought at 0..6.
    for (std::size_t at = from; at + 4 <= text.size(); ++at) {
        const void* lead = std::memchr(data + at, 0xF0, text.size() - 3 - at);
        if (!lead)
            break;
        // A lead that does not complete the pattern is passed over by the loop's increment.
        at = static_cast<std::size_t>(static_cast<const char*>(lead) - data);
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(data[at + i]); };
        if (b(1) == 0x9F && b(2) == 0x8F && b(3) >= 0xBB && b(3) <= 0xBF)
            return at;
    }
    return text.size();
}

} // namespace LeftoverMarks
