/*
 * Reads the clipboard's text and converts it. Each read status other than Text becomes a
 * left-alone answer with its own line. The text is converted with protected NFC, and when asked
 * its variation sequences are read as compatibility ideographs while the warning patterns run. A
 * match gives AlertShown with findings. Otherwise the result is Converted, with counts for the
 * notification, and the text is kept back in its written form. writeConverted hands the text to
 * the clipboard, and outcomeOf turns clipboard error kinds into outcomes.
 */
#include "hotkey/Conversion.h"

#include "hotkey/AnswerLine.h"
#include "hotkey/Hotkey.h"
#include "i18n/Localized.h"
#include "i18n/LocalizedCommandLine.h"
#include "platform/Clipboard.h"
#include "prefs/LiveSettings.h"
#include "text/CjkVariationSequences.h"
#include "text/ConversionWarnings.h"
#include "text/ProtectedCharacters.h"
#include "text/RegEx_MBS.h"
#include "text/UnicodeNormalization.h"
#include "text/Utf8.h"
#include "text/WarningFindings.h"
#include "text/WarningScans.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace Hotkey {
namespace {

// Leaves text and original empty, so nothing is written or remembered for undo; setLine fills both
// message and messageIn.
ConvertedText leftAlone(Outcome outcome, LineIn line) {
    ConvertedText result;
    result.outcome = outcome;
    setLine(result, std::move(line));
    return result;
}

} // namespace

ConversionCounts compareTexts(std::string_view before, std::string_view after) {
    ConversionCounts counts;
    counts.changed = before != after;
    // Composition makes characters the text did not hold before: count, for each character,
    // how many more the result holds. ASCII is never made by composition.
    std::unordered_map<char32_t, std::int64_t> balance;
    // Adds `step` per non-ASCII code point. With "e" + U+0301 before and U+00E9 after, U+0301 ends
    // at -1 and U+00E9 at +1, so composed is 1.
    const auto walk = [&](std::string_view text, std::int64_t step, bool countProtected) {
        for (std::size_t i = 0; i < text.size();) {
            const Utf8::Decoded d = Utf8::decodeAt(text, i);
            i += d.length;
            if (d.codePoint < 0x80)
                continue;
            balance[d.codePoint] += step;
            // Counts every protected occurrence in the result, not distinct characters.
            if (countProtected && UnicodeNormalization::isProtected(d.codePoint))
                ++counts.protectedKept;
        }
    };
    walk(before, -1, false);
    walk(after, +1, true);
    // Only gains count; characters the conversion removed, such as a mark at -1, are ignored.
    for (const auto& [c, more] : balance)
        if (more > 0)
            counts.composed += std::size_t(more);
    return counts;
}

ConvertedText readAndConvert(const LiveSettings& settings, Platform::Clipboard& clipboard) {
    Platform::ClipboardText read = clipboard.readPlainText(kClipboardReadTimeout);
    switch (read.status) {
    case Platform::ClipboardText::Status::Text:
        break;
    case Platform::ClipboardText::Status::NoText:
        return leftAlone(Outcome::NothingToConvert, LocalizedCommandLine::kNoText);
    case Platform::ClipboardText::Status::Cancelled:
        return leftAlone(Outcome::Quitting, LocalizedCommandLine::kQuitting);
    case Platform::ClipboardText::Status::Unreadable:
        return leftAlone(Outcome::ClipboardUnreadable, Localized::kClipboard_Unreadable);
    case Platform::ClipboardText::Status::TooLarge:
        return leftAlone(Outcome::ClipboardUnreadable, [](const QString& language) {
            return LocalizedCommandLine::kClipboardTooLarge(
                static_cast<int>(Platform::maxPlainTextBytes() >> 20), language);
        });
    case Platform::ClipboardText::Status::TimedOut:
        return leftAlone(Outcome::ClipboardUnreadable, [](const QString& language) {
            return Localized::kClipboard_Timed_Out(language).arg(
                std::chrono::duration_cast<std::chrono::seconds>(kClipboardReadTimeout).count());
        });
    }
    // A read that succeeds with empty text gets the same answer as no text.
    if (read.utf8.empty())
        return leftAlone(Outcome::NothingToConvert, LocalizedCommandLine::kNoText);
    // The text as read, kept to tell whether the conversion changed it (the sign says so) and,
    // for the notification, how.
    const bool counting = settings.NotifyAfterConversion;
    std::string before = std::move(read.utf8);
    ConvertedText converted;
    converted.text = UnicodeNormalization::NFC_Safety(before);
    std::string& text = converted.text;
    // With the variation-sequence switch on, a sequence counts as its compatibility ideograph
    // while the warnings look: its selector is a combining mark, but not a leftover one. So a
    // text that was converted before converts again without an alert.
    const bool sequences = settings.IsWritingVariationSequences;
    if (sequences)
        text = UnicodeNormalization::ReadCjkVariationSequences(text);

    ConversionWarnings::registerFastScans();
    if (settings.IsWarningCombiningCharacters)
        converted.combining =
            RegEx_MBS::RegExMBS_Match(text, ConversionWarnings::kCombiningPattern, false);
    if (settings.IsWarningEmojiModifiers)
        converted.emoji =
            RegEx_MBS::RegExMBS_Match(text, ConversionWarnings::kEmojiModifierPattern, false);
    if (converted.combining || converted.emoji) {
        converted.outcome = Outcome::AlertShown;
        // The flags are captured by value, so messageIn does not depend on `converted` later.
        setLine(converted, [combining = converted.combining,
                            emoji = converted.emoji](const QString& language) {
            return LocalizedCommandLine::kLeftForWarnings(combining, emoji, language);
        });
        if (converted.combining)
            converted.combiningFound = ConversionWarnings::findMatches(
                text, ConversionWarnings::kCombiningPattern, kFindingsShown);
        if (converted.emoji)
            converted.emojiFound = ConversionWarnings::findMatches(
                text, ConversionWarnings::kEmojiModifierPattern, kFindingsShown);
        // Kept, as it would be written, for the alert's Convert Anyway.
        if (sequences)
            text = UnicodeNormalization::WriteCjkVariationSequences(text);
        converted.original = std::move(before);
        return converted;
    }
    // Restoring the written form first means the counts and `changed` compare the text as it will
    // actually be written.
    if (sequences)
        text = UnicodeNormalization::WriteCjkVariationSequences(text);
    if (counting)
        converted.counts = compareTexts(before, text);
    else
        converted.counts.changed = before != text;
    converted.outcome = Outcome::Converted;
    converted.original = std::move(before);
    return converted;
}

void writeConverted(Platform::Clipboard& clipboard, ConvertedText& converted) {
    // The text goes to the clipboard, and `text` is then set to empty, whatever the move left in
    // it.
    clipboard.replaceReadText(std::move(converted.text));
    converted.text = {};
}

Outcome outcomeOf(const Platform::ClipboardError& e) {
    switch (e.kind()) {
    case Platform::ClipboardError::Kind::Read:
        return Outcome::ClipboardUnreadable;
    case Platform::ClipboardError::Kind::Write:
        return Outcome::ClipboardUnwritable;
    case Platform::ClipboardError::Kind::Changed:
        return Outcome::ClipboardChanged;
    }
    // Any kind outside the three handled ones ends as Failed.
    return Outcome::Failed;
}

} // namespace Hotkey
