#include "hotkey/Hotkey.h"
#include "i18n/Localized.h"
#include "platform/Alerts.h"
#include "platform/Clipboard.h"
#include "text/CjkVariationSequences.h"
#include "text/ConversionWarnings.h"
#include "text/RegEx_MBS.h"
#include "text/UnicodeNormalization.h"
#include "text/WarningScans.h"

#include <QCoreApplication>
#include <QStringList>
#include <utility>

namespace Hotkey {
namespace {

void tellUser(const QString& message) {
    if (Platform::Alerts* alerts = services().alerts)
        alerts->showError(message.toStdString());
}

// Tells the user, and whoever asked for the conversion, that the clipboard could not be read.
Outcome unreadable(const QString& message) {
    tellUser(message);
    reportResult({Outcome::ClipboardUnreadable, message.toStdString()});
    return Outcome::ClipboardUnreadable;
}

} // namespace

Outcome run(std::int64_t id) {
    if (id != kConversionHotkeyID || stopping())
        return Outcome::NothingToConvert;
    const Services& s = services();
    Platform::ClipboardText read = s.clipboard->readPlainText(kClipboardReadTimeout);
    switch (read.status) {
    case Platform::ClipboardText::Status::Text:
        break;
    case Platform::ClipboardText::Status::NoText:
    case Platform::ClipboardText::Status::Cancelled:
        return Outcome::NothingToConvert;
    case Platform::ClipboardText::Status::Unreadable:
        return unreadable(Localized::kClipboard_Unreadable());
    case Platform::ClipboardText::Status::TimedOut:
        return unreadable(Localized::kClipboard_Timed_Out().arg(
            std::chrono::duration_cast<std::chrono::seconds>(kClipboardReadTimeout).count()));
    }
    if (read.utf8.empty() || stopping())
        return Outcome::NothingToConvert;
    std::string text = UnicodeNormalization::NFC_Safety(read.utf8);
    read.utf8 = {};
    // With the variation-sequence switch on, a sequence counts as its compatibility ideograph
    // while the warnings look: its selector is a combining mark, but not a leftover one. So a
    // text that was converted before converts again without an alert.
    const bool sequences = s.settings->IsWritingVariationSequences;
    if (sequences)
        text = UnicodeNormalization::ReadCjkVariationSequences(text);

    ConversionWarnings::registerFastScans();

    bool combining = false;
    if (s.settings->IsWarningCombiningCharacters)
        combining = RegEx_MBS::RegExMBS_Match(text, ConversionWarnings::kCombiningPattern, false);
    bool emoji = false;
    if (s.settings->IsWarningEmojiModifiers)
        emoji = RegEx_MBS::RegExMBS_Match(text, ConversionWarnings::kEmojiModifierPattern, false);

    if (combining || emoji) {
        // The clipboard keeps what it had. Whoever asked learns it before the alert waits.
        const std::string found = combining && emoji
                                      ? "combining marks and emoji skin-tone modifiers"
                                  : combining ? "combining marks"
                                              : "emoji skin-tone modifiers";
        reportResult({Outcome::AlertShown, "The clipboard was left as it was: its text in NFC "
                                           "would still hold " +
                                               found + " (see the alert)."});
        BringFrontmostMe();
        ShowAlert(combining, emoji);
        return Outcome::AlertShown;
    }
    // A quit requested while the text was being converted is seen before anything is written.
    QCoreApplication::processEvents();
    if (stopping())
        return Outcome::NothingToConvert;
    if (sequences)
        text = UnicodeNormalization::WriteCjkVariationSequences(text);
    s.clipboard->setPlainText(std::move(text));
    return Outcome::Converted;
}

void ShowAlert(bool combining, bool emoji) {
    QStringList lines;
    if (combining)
        lines << Localized::kExp_Combining_Character();
    if (emoji)
        lines << Localized::kExp_Emoji_Modifier();
    services().alerts->showCaution(Localized::kFound_in_clipboard_text().toStdString(),
                                   lines.join('\n').toStdString());
}

void BringFrontmostMe() {
    services().alerts->bringFrontmost();
}

} // namespace Hotkey
