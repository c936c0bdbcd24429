#include "hotkey/Hotkey.h"
#include "i18n/LocalizedCommandLine.h"
#include "i18n/LocalizedMessage.h"
#include "platform/Alerts.h"
#include "platform/Clipboard.h"
#include "platform/DisplayGamma.h"
#include "platform/Feedback.h"
#include "platform/GlobalHotkeys.h"
#include "platform/Notifications.h"

#include <QString>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Hotkey {
namespace {

Services installed;

// A conversion cycle (fades, conversion, alert) is under way. The fades and the alert run
// nested event loops, so presses arrive meanwhile.
bool busy = false;
// Set when the program begins to quit.
bool stopped = false;
// The one press remembered during a cycle, run when it ends, and who waits for it.
bool pressPending = false;
std::int64_t pendingID = 0;
std::vector<ResultHandler> pendingHandlers;
// Who waits for the outcome of the conversion under way.
std::vector<ResultHandler> currentHandlers;

RegistrationListener registrationListener;

constexpr int kDimmedIntensity = 850;
constexpr int kNormalIntensity = 1000;
constexpr int kFadeTicks = 80;

} // namespace

std::vector<std::unique_ptr<item>> items;

void setServices(const Services& s) {
    installed = s;
    stopped = false;
}
const Services& services() {
    return installed;
}

item::item(std::int64_t keyCode, std::int64_t modifiers, bool /*exclusive*/) {
    // Exclusive has no meaning for an X grab: a grab is always exclusive to one client.
    if (Platform::GlobalHotkeys* hotkeys = services().hotkeys)
        grab_ = hotkeys->grab(keyCode, modifiers, [this] { Event_KeyDown(); });
}

item::~item() = default;

std::string item::registrationError() const {
    if (!grab_)
        return LocalizedMessage::kNoHotkeyService().toStdString();
    return grab_->error();
}

void item::Event_KeyDown() {
    press(hotkeyID);
}

void reportResult(const Result& result) {
    for (const ResultHandler& handler : std::exchange(currentHandlers, {}))
        if (handler)
            handler(result);
}

namespace {

std::string quitting() {
    return LocalizedCommandLine::kQuitting().toStdString();
}

bool notificationWanted(std::int64_t id) {
    const Services& s = services();
    return id == kConversionHotkeyID && s.notifications && s.settings &&
           s.settings->NotifyAfterConversion && !stopped;
}

// After a conversion: the notification when it is asked for; where the display could not
// show the fade, the short sign instead when no notification shows (known once the desktop
// has answered).
void tellWhatHappened(std::int64_t id, Outcome outcome, bool faded) {
    if (outcome == Outcome::AlertShown || outcome == Outcome::ClipboardUnreadable ||
        outcome == Outcome::ClipboardUnwritable)
        return; // a message already said what happened
    const bool signWanted = !faded && outcome == Outcome::Converted;
    const auto signUnlessNotified = [signWanted](bool notified) {
        const Services& now = services();
        if (signWanted && !notified && now.feedback && !stopped)
            now.feedback->showConverted();
    };
    if (notificationWanted(id)) {
        const auto [summary, body] = notificationText(lastConversion());
        services().notifications->notify(summary, body, signUnlessNotified);
    } else {
        signUnlessNotified(false);
    }
}

// One cycle: fade down, convert, fade up (where the display cannot show a fade, XWayland or
// no usable ramp, the conversion runs at once), then the feedback.
Result cycle(std::int64_t id) {
    const Services& s = services();
    const bool fades = s.display && s.display->canFade();
    Result result;
    try {
        if (fades)
            FadeGammaDown();
        result.outcome = stopped ? Outcome::NothingToConvert : run(id);
        if (fades)
            FadeGammaUP();
        tellWhatHappened(id, result.outcome, fades);
        if (result.outcome == Outcome::NothingToConvert)
            result.message = stopped ? quitting() : LocalizedCommandLine::kNoText().toStdString();
    } catch (const std::exception& e) {
        // Never leave the display dimmed, and say what went wrong.
        if (s.display)
            s.display->restore();
        // A clipboard error says itself what went wrong; anything else is put in words.
        const auto* clipboard = dynamic_cast<const Platform::ClipboardError*>(&e);
        const std::string message =
            clipboard
                ? std::string(e.what())
                : LocalizedMessage::kConversionFailed(QString::fromUtf8(e.what())).toStdString();
        if (!clipboard)
            result = {Outcome::NothingToConvert, message};
        else if (clipboard->kind() == Platform::ClipboardError::Kind::Read)
            result = {Outcome::ClipboardUnreadable, message};
        else
            result = {Outcome::ClipboardUnwritable, message};
        if (s.alerts)
            s.alerts->showError(message);
    }
    return result;
}

} // namespace

void press(std::int64_t id, ResultHandler onResult) {
    if (stopped) {
        if (onResult)
            onResult({Outcome::NothingToConvert, quitting()});
        return;
    }
    if (busy) {
        if (alertOpen()) {
            // The alert is the answer to presses made while it is open.
            if (onResult)
                onResult({Outcome::AlertShown, LocalizedCommandLine::kAlertOpen().toStdString()});
            return;
        }
        pressPending = true;
        pendingID = id;
        pendingHandlers.push_back(std::move(onResult));
        return;
    }
    busy = true;
    currentHandlers.push_back(std::move(onResult));
    for (std::int64_t next = id;;) {
        pressPending = false;
        const Result result = cycle(next);
        reportResult(result);
        if (!pressPending)
            break;
        currentHandlers = std::exchange(pendingHandlers, {});
        if (stopped) {
            reportResult({Outcome::NothingToConvert, quitting()});
            break;
        }
        // An alert shown in this cycle answered the press remembered before it, too.
        if (result.outcome == Outcome::AlertShown) {
            reportResult(result);
            break;
        }
        next = pendingID;
    }
    pressPending = false;
    busy = false;
}

void stop() {
    stopped = true;
}

bool stopping() {
    return stopped;
}

void setRegistrationListener(RegistrationListener listener) {
    registrationListener = std::move(listener);
}

void activate() {
    items.clear();
    const Services& s = services();
    const std::int64_t keyCode = Fkey(s.settings->FKey);
    const std::int64_t mask = Modifiers(&s.settings->Modifiers);
    auto hotkey = std::make_unique<item>(keyCode, mask, false);
    hotkey->hotkeyID = kConversionHotkeyID;
    const std::string error = hotkey->registrationError();
    items.push_back(std::move(hotkey));
    if (registrationListener)
        registrationListener(describeCombination(s.settings->FKey, s.settings->Modifiers),
                             error.empty());
    // The item stays even when the combination could not be taken; the user is told.
    if (!error.empty() && s.alerts)
        s.alerts->showSettingsWarning(cannotUseHotkeyMessage(*s.settings, error));
}

void deactivate() {
    items.clear();
}

void FadeGammaDown() {
    if (Platform::DisplayGamma* display = services().display)
        display->fadeGammaTo(kDimmedIntensity, kFadeTicks);
}

void FadeGammaUP() {
    if (Platform::DisplayGamma* display = services().display)
        display->fadeGammaTo(kNormalIntensity, kFadeTicks);
}

} // namespace Hotkey
