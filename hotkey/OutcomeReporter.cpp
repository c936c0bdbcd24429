/*
 * Turns a Result into what the user sees, then answers everyone who waits. report() calls
 * tellUser() first and then each non-empty handler in order. tellUser() passes Compose Every Copy
 * results to tellAboutCopy(), shows errors in an alert, and sends the other outcomes through
 * showBriefly(). showBriefly() picks a desktop notification or a short sign. signText() and
 * notificationText() build the lines from the outcome and its ConversionCounts.
 */
#include "hotkey/OutcomeReporter.h"

#include "i18n/Localized.h"
#include "i18n/LocalizedNotice.h"
#include "platform/Alerts.h"
#include "platform/Feedback.h"
#include "platform/Notifications.h"
#include "prefs/LiveSettings.h"

#include <QString>
#include <cstdio>

namespace Hotkey {
namespace {

// For n == 1 the singular text is used as it is; otherwise n fills the lowest placeholder of the
// plural text, so 3 gives the plural line with 3.
QString count(std::size_t n, QString (*one)(), QString (*many)()) {
    return n == 1 ? one() : many().arg(n);
}

} // namespace

OutcomeReporter::OutcomeReporter(const Services& services) : m_services(services) {}

void OutcomeReporter::report(const Result& result,
                             const std::vector<ResultHandler>& waiting) const {
    tellUser(result);
    // Empty handlers are skipped; all other handlers get the same result.
    for (const ResultHandler& handler : waiting)
        if (handler)
            handler(result);
}

void OutcomeReporter::tellUser(const Result& result) const {
    // A copy's result never reaches the alert branches below, whatever its outcome.
    if (result.ofCopy) {
        tellAboutCopy(result);
        return;
    }
    switch (result.outcome) {
    // The caution alert already tells the user, and a quit says nothing.
    case Outcome::AlertShown:
    case Outcome::Quitting:
        return;
    case Outcome::ClipboardUnreadable:
    case Outcome::ClipboardUnwritable:
    case Outcome::ClipboardChanged:
    case Outcome::Failed:
        // Without an alerts service the error goes unshown, though handlers still get it.
        if (m_services.alerts)
            m_services.alerts->showError(result.message);
        return;
    case Outcome::Converted:
    case Outcome::NothingToConvert:
    case Outcome::Undone:
    case Outcome::NothingToUndo:
        break;
    }
    const auto [summary, body] = notificationText(result);
    showBriefly(result, signText(result), summary, body);
}

void OutcomeReporter::showBriefly(const Result& result, const std::string& sign,
                                  const std::string& summary, const std::string& body) const {
    // Where the display could not show the fade, the short sign tells what happened, unless
    // a notification does (known once the desktop has answered).
    const bool signWanted = !result.faded && result.clipboardRead;
    Platform::Feedback* feedback = m_services.feedback;
    // Captured by value because the notification service may call it later, once the desktop has
    // answered.
    const auto signUnlessNotified = [signWanted, feedback, sign](bool notified) {
        if (signWanted && !notified && feedback)
            feedback->showSign(sign);
    };
    // Notifications need a read clipboard, both services present and NotifyAfterConversion on;
    // otherwise the sign decision is made at once as if not notified.
    if (result.clipboardRead && m_services.notifications && m_services.settings &&
        m_services.settings->NotifyAfterConversion) {
        m_services.notifications->notify(summary, body, signUnlessNotified);
    } else {
        signUnlessNotified(false);
    }
}

void OutcomeReporter::tellAboutCopy(const Result& result) const {
    switch (result.outcome) {
    case Outcome::Converted:
        // A copy that the conversion left unchanged is passed over in silence.
        if (result.counts.changed) {
            // A line in the program's log for each copy it rewrote.
            std::fprintf(stderr, "tovalin-dove: Composed a copied text.\n");
            const auto [summary, body] = notificationText(result);
            showBriefly(result, signText(result), summary, body);
        }
        return;
    case Outcome::AlertShown:
        // A warning on a copy is logged and shown briefly with its own message, with no caution
        // alert.
        std::fprintf(stderr, "tovalin-dove: %s\n", result.message.c_str());
        showBriefly(result, result.message, result.message, {});
        return;
    case Outcome::ClipboardUnreadable:
    case Outcome::ClipboardUnwritable:
    case Outcome::Failed:
        // Nobody asked for this conversion: an alert at each copy would be in the way.
        std::fprintf(stderr, "tovalin-dove: A copy was left as it is: %s\n",
                     result.message.c_str());
        return;
    case Outcome::ClipboardChanged: // a newer copy: its own turn comes
    case Outcome::NothingToConvert:
    case Outcome::Quitting:
    case Outcome::Undone: // undos are asked for, never a copy's own outcome
    case Outcome::NothingToUndo:
        return;
    }
}

std::string signText(const Result& result) {
    // Undo outcomes are checked first; any other outcome besides Converted gives the no-text line.
    if (result.outcome == Outcome::Undone)
        return LocalizedNotice::kUndone().toStdString();
    if (result.outcome == Outcome::NothingToUndo)
        return LocalizedNotice::kNothingToUndo().toStdString();
    if (result.outcome != Outcome::Converted)
        return LocalizedNotice::kNoText().toStdString();
    if (!result.counts.changed)
        return LocalizedNotice::kUnchanged().toStdString();
    return Localized::kConverted_to_NFC().toStdString();
}

// With changed, composed 2 and protectedKept 1, the summary is the plural composed line with 2 and
// the body the singular protected line. With changed and composed 0, the summary is the normalized
// line.
std::pair<std::string, std::string> notificationText(const Result& result) {
    if (result.outcome == Outcome::Undone || result.outcome == Outcome::NothingToUndo)
        return {signText(result), {}};
    if (result.outcome != Outcome::Converted)
        return {LocalizedNotice::kNoText().toStdString(), {}};
    const ConversionCounts& c = result.counts;
    QString summary;
    if (!c.changed)
        summary = LocalizedNotice::kUnchanged();
    else if (c.composed > 0)
        summary = count(c.composed, LocalizedNotice::kComposedOne, LocalizedNotice::kComposedMany);
    else
        summary = LocalizedNotice::kNormalized();
    QString body;
    // The body stays empty when no protected character was kept.
    if (c.protectedKept > 0)
        body =
            count(c.protectedKept, LocalizedNotice::kProtectedOne, LocalizedNotice::kProtectedMany);
    return {summary.toStdString(), body.toStdString()};
}

} // namespace Hotkey
