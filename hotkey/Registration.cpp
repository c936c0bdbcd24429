#include "hotkey/Hotkey.h"
#include "i18n/LocalizedMessage.h"
#include "platform/Alerts.h"
#include "platform/DisplayGamma.h"
#include "platform/GlobalHotkeys.h"

#include <QString>
#include <exception>
#include <stdexcept>

namespace Hotkey {
namespace {

Services installed;

// Presses that arrive while a conversion, its fades or its alert are under way (the key
// auto-repeats, and the alert runs a nested event loop) are dropped.
bool busy = false;
// Set when the program begins to quit.
bool stopped = false;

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

void press(std::int64_t id) {
    if (busy || stopped)
        return;
    busy = true;
    try {
        FadeGammaDown();
        if (!stopped)
            run(id);
        FadeGammaUP();
    } catch (const std::exception& e) {
        // Never leave the display dimmed, and say what went wrong.
        if (Platform::DisplayGamma* display = services().display)
            display->restore();
        if (Platform::Alerts* alerts = services().alerts)
            alerts->showError(
                LocalizedMessage::kConversionFailed(QString::fromUtf8(e.what())).toStdString());
    }
    busy = false;
}

void stop() {
    stopped = true;
}

bool stopping() {
    return stopped;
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
    // The item stays even when the combination could not be taken; the user is told.
    if (!error.empty() && s.alerts)
        s.alerts->showError(cannotUseHotkeyMessage(*s.settings, error, HotkeyService::KeyGrab));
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
