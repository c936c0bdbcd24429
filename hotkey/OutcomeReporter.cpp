#include "hotkey/OutcomeReporter.h"

#include "i18n/Localized.h"
#include "i18n/LocalizedNotice.h"
#include "platform/Alerts.h"
#include "platform/Feedback.h"
#include "platform/Notifications.h"
#include "prefs/LiveSettings.h"

#include <QString>

namespace Hotkey {
namespace {

QString count(std::size_t n, QString (*one)(), QString (*many)()) {
    return n == 1 ? one() : many().arg(n);
}

} // namespace

OutcomeReporter::OutcomeReporter(const Services& services) : m_services(services) {}

void OutcomeReporter::report(const Result& result,
                             const std::vector<ResultHandler>& waiting) const {
    tellUser(result);
    for (const ResultHandler& handler : waiting)
        if (handler)
            handler(result);
}

void OutcomeReporter::tellUser(const Result& result) const {
    switch (result.outcome) {
    case Outcome::AlertShown:
    case Outcome::Quitting:
        return;
    case Outcome::ClipboardUnreadable:
    case Outcome::ClipboardUnwritable:
    case Outcome::ClipboardChanged:
    case Outcome::Failed:
        if (m_services.alerts)
            m_services.alerts->showError(result.message);
        return;
    case Outcome::Converted:
    case Outcome::NothingToConvert:
    case Outcome::Undone:
    case Outcome::NothingToUndo:
        break;
    }
    // Where the display could not show the fade, the short sign tells what happened, unless
    // a notification does (known once the desktop has answered).
    const bool signWanted = !result.faded && result.clipboardRead;
    Platform::Feedback* feedback = m_services.feedback;
    const auto signUnlessNotified = [signWanted, feedback, sign = signText(result)](bool notified) {
        if (signWanted && !notified && feedback)
            feedback->showSign(sign);
    };
    if (result.clipboardRead && m_services.notifications && m_services.settings &&
        m_services.settings->NotifyAfterConversion) {
        const auto [summary, body] = notificationText(result);
        m_services.notifications->notify(summary, body, signUnlessNotified);
    } else {
        signUnlessNotified(false);
    }
}

std::string signText(const Result& result) {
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
    if (c.protectedKept > 0)
        body =
            count(c.protectedKept, LocalizedNotice::kProtectedOne, LocalizedNotice::kProtectedMany);
    return {summary.toStdString(), body.toStdString()};
}

} // namespace Hotkey
