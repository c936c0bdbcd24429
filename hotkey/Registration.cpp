#include "hotkey/Hotkey.h"
#include "i18n/LocalizedMessage.h"
#include "platform/Alerts.h"
#include "platform/DisplayGamma.h"
#include "platform/GlobalHotkeys.h"
#include "platform/Notifications.h"

#include <QString>
#include <exception>
#include <stdexcept>

namespace Hotkey {
namespace {

Services installed;

// A conversion cycle (fades, conversion, alert) is under way. The fades and the alert run
// nested event loops, so presses arrive meanwhile.
bool busy = false;
// Set when the program begins to quit.
bool stopped = false;
// The one press remembered during a cycle, run when it ends.
bool pressPending = false;
std::int64_t pendingID = 0;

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

namespace {

void notifyAfter(std::int64_t id) {
    const Services& s = services();
    if (id != kConversionHotkeyID || !s.notifications || !s.settings ||
        !s.settings->NotifyAfterConversion || stopped ||
        lastConversion().result == ConversionReport::Result::Alerted)
        return;
    const auto [summary, body] = notificationText(lastConversion());
    s.notifications->notify(summary, body);
}

void cycle(std::int64_t id) {
    try {
        FadeGammaDown();
        if (!stopped)
            run(id);
        FadeGammaUP();
        notifyAfter(id);
    } catch (const std::exception& e) {
        // Never leave the display dimmed, and say what went wrong.
        if (Platform::DisplayGamma* display = services().display)
            display->restore();
        if (Platform::Alerts* alerts = services().alerts)
            alerts->showError(
                LocalizedMessage::kConversionFailed(QString::fromUtf8(e.what())).toStdString());
    }
}

} // namespace

void press(std::int64_t id) {
    if (stopped)
        return;
    if (busy) {
        // The alert is the answer to presses made while it is open.
        if (!alertOpen()) {
            pressPending = true;
            pendingID = id;
        }
        return;
    }
    busy = true;
    for (std::int64_t next = id;;) {
        pressPending = false;
        cycle(next);
        // An alert shown in this cycle answered the press remembered before it, too.
        if (!pressPending || stopped ||
            lastConversion().result == ConversionReport::Result::Alerted)
            break;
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
        s.alerts->showSettingsWarning(
            cannotUseHotkeyMessage(*s.settings, error, HotkeyService::KeyGrab));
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
