#include "hotkey/Hotkey.h"
#include "i18n/Localized.h"
#include "i18n/LocalizedCommandLine.h"
#include "i18n/LocalizedNotice.h"
#include "platform/Alerts.h"
#include "platform/Clipboard.h"
#include "text/CjkVariationSequences.h"
#include "text/ConversionWarnings.h"
#include "text/ProtectedCharacters.h"
#include "text/RegEx_MBS.h"
#include "text/UnicodeNormalization.h"
#include "text/Utf8.h"
#include "text/WarningScans.h"

#include <QCoreApplication>
#include <QStringList>
#include <unordered_map>
#include <utility>

namespace Hotkey {
namespace {

void tellUser(const QString& message) {
    if (Platform::Alerts* alerts = services().alerts)
        alerts->showError(message.toStdString());
}

ConversionReport report;
bool alertIsOpen = false;

QString count(std::size_t n, QString (*one)(), QString (*many)()) {
    return n == 1 ? one() : many().arg(n);
}

// Tells the user, and whoever asked for the conversion, that the clipboard could not be read.
Outcome unreadable(const QString& message) {
    tellUser(message);
    reportResult({Outcome::ClipboardUnreadable, message.toStdString()});
    return Outcome::ClipboardUnreadable;
}

} // namespace

const ConversionReport& lastConversion() {
    return report;
}

bool alertOpen() {
    return alertIsOpen;
}

ConversionReport compareTexts(std::string_view before, std::string_view after) {
    ConversionReport r;
    r.result = ConversionReport::Result::Written;
    r.changed = before != after;
    // Composition makes characters the text did not hold before: count, for each character,
    // how many more the result holds. ASCII is never made by composition.
    std::unordered_map<char32_t, std::int64_t> balance;
    const auto walk = [&](std::string_view text, std::int64_t step, bool countProtected) {
        for (std::size_t i = 0; i < text.size();) {
            const Utf8::Decoded d = Utf8::decodeAt(text, i);
            i += d.length;
            if (d.codePoint < 0x80)
                continue;
            balance[d.codePoint] += step;
            if (countProtected && UnicodeNormalization::isProtected(d.codePoint))
                ++r.protectedKept;
        }
    };
    walk(before, -1, false);
    walk(after, +1, true);
    for (const auto& [c, more] : balance)
        if (more > 0)
            r.composed += std::size_t(more);
    return r;
}

std::pair<std::string, std::string> notificationText(const ConversionReport& r) {
    QString summary;
    QString body;
    if (r.result == ConversionReport::Result::NoText) {
        summary = LocalizedNotice::kNoText();
    } else {
        if (!r.changed)
            summary = LocalizedNotice::kUnchanged();
        else if (r.composed > 0)
            summary =
                count(r.composed, LocalizedNotice::kComposedOne, LocalizedNotice::kComposedMany);
        else
            summary = LocalizedNotice::kNormalized();
        if (r.protectedKept > 0)
            body = count(r.protectedKept, LocalizedNotice::kProtectedOne,
                         LocalizedNotice::kProtectedMany);
    }
    return {summary.toStdString(), body.toStdString()};
}

Outcome run(std::int64_t id) {
    report = {};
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
        report.result = ConversionReport::Result::Alerted; // the message is the answer
        return unreadable(Localized::kClipboard_Unreadable());
    case Platform::ClipboardText::Status::TimedOut:
        report.result = ConversionReport::Result::Alerted;
        return unreadable(Localized::kClipboard_Timed_Out().arg(
            std::chrono::duration_cast<std::chrono::seconds>(kClipboardReadTimeout).count()));
    }
    if (read.utf8.empty() || stopping())
        return Outcome::NothingToConvert;
    // The text as read, kept only for the notification that compares it with the result.
    const bool reporting = s.notifications && s.settings->NotifyAfterConversion;
    const std::string before = reporting ? read.utf8 : std::string();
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
        // The clipboard keeps what it had.
        report.result = ConversionReport::Result::Alerted;
        // Whoever asked learns it before the alert waits.
        reportResult({Outcome::AlertShown,
                      LocalizedCommandLine::kLeftForWarnings(combining, emoji).toStdString()});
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
    if (reporting)
        report = compareTexts(before, text);
    else
        report.result = ConversionReport::Result::Written;
    s.clipboard->setPlainText(std::move(text));
    return Outcome::Converted;
}

void ShowAlert(bool combining, bool emoji) {
    QStringList lines;
    if (combining)
        lines << Localized::kExp_Combining_Character();
    if (emoji)
        lines << Localized::kExp_Emoji_Modifier();
    alertIsOpen = true;
    struct Closed {
        ~Closed() { alertIsOpen = false; }
    } closed;
    services().alerts->showCaution(Localized::kFound_in_clipboard_text().toStdString(),
                                   lines.join('\n').toStdString());
}

void BringFrontmostMe() {
    services().alerts->bringFrontmost();
}

} // namespace Hotkey
