/*
 * Installs LeftoverMarks scans as the RegEx_MBS answers for the combining-mark and skin-tone
 * patterns. A once_flag makes repeated or concurrent calls register them a single time.
 */
#include "text/WarningScans.h"

#include "text/ConversionWarnings.h"
#include "text/LeftoverMarks.h"
#include "text/RegEx_MBS.h"

#include <mutex>
#include <string_view>

namespace ConversionWarnings {

void registerFastScans() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A text matches when the scan stops before its end, which means a mark was found.
        RegEx_MBS::registerDecider(kCombiningPattern, [](std::string_view text) {
            return LeftoverMarks::nextCombiningMark(text, 0) < text.size();
        });
        RegEx_MBS::registerDecider(kEmojiModifierPattern, [](std::string_view text) {
            return LeftoverMarks::nextSkinToneModifier(text, 0) < text.size();
        });
    });
}

} // namespace ConversionWarnings
