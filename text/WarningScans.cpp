#include "text/WarningScans.h"

#include "text/ConversionWarnings.h"
#include "text/RegEx_MBS.h"
#include "text/TextScan.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

namespace ConversionWarnings {
namespace {

using UnicodeNormalization::scan::SettledSet;

// U+1F3FB..U+1F3FF are F0 9F 8F BB..BF in UTF-8, and nothing else is.
std::size_t nextPossibleSkinTone(std::string_view text, std::size_t from) {
    const char* const data = text.data();
    for (std::size_t at = from; at + 4 <= text.size(); ++at) {
        const void* lead = std::memchr(data + at, 0xF0, text.size() - 3 - at);
        if (!lead)
            break;
        at = static_cast<std::size_t>(static_cast<const char*>(lead) - data);
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(data[at + i]); };
        if (b(1) == 0x9F && b(2) == 0x8F && b(3) >= 0xBB && b(3) <= 0xBF)
            return at;
    }
    return text.size();
}

} // namespace

void registerFastScans() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Combining marks: none lies in the set of characters that the engine's own answers
        // allow the text scan to pass over, so the first character outside it is the first
        // candidate. Without a usable set the engine searches the whole text.
        const std::bitset<0x10000> marks = RegEx_MBS::matchedBelow10000(kCombiningPattern);
        auto markFree =
            std::make_shared<const SettledSet>([&marks](char32_t c) { return !marks.test(c); });
        if (markFree->usable())
            RegEx_MBS::registerCandidateScan(kCombiningPattern,
                                             [markFree](std::string_view text, std::size_t from) {
                                                 return markFree->firstUnsettled(text, from);
                                             });
        RegEx_MBS::registerCandidateScan(kEmojiModifierPattern, &nextPossibleSkinTone);
    });
}

} // namespace ConversionWarnings
