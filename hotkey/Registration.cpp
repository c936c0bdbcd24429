#include "hotkey/Hotkey.h"
#include "platform/Alerts.h"
#include "platform/Clipboard.h"
#include "platform/DisplayGamma.h"
#include "platform/Feedback.h"
#include "platform/GlobalHotkeys.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Hotkey {
namespace {

Services installed;

// Presses that arrive while a conversion, its fades or its alert are under way (the key
// auto-repeats, and the alert runs a nested event loop) are dropped.
bool busy = false;
// Set when the program begins to quit.
bool stopped = false;
// Who waits for the outcome of the press under way.
ResultHandler pendingResult;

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
        return "no global hot key service is available on this desktop";
    return grab_->error();
}

void item::Event_KeyDown() {
    press(hotkeyID);
}

void reportResult(const Result& result) {
    if (ResultHandler handler = std::exchange(pendingResult, nullptr))
        handler(result);
}

void press(std::int64_t id, ResultHandler onResult) {
    if (busy || stopped) {
        if (onResult)
            onResult({busy ? Outcome::Busy : Outcome::NothingToConvert,
                      busy ? "A conversion is already under way; nothing was done."
                           : "Tovalin Dove is quitting; nothing was converted."});
        return;
    }
    busy = true;
    pendingResult = std::move(onResult);
    const Services& s = services();
    // Where the display cannot show a fade (XWayland, no usable ramp) the conversion runs at
    // once and the feedback shows instead.
    const bool fades = s.display && s.display->canFade();
    Result result;
    try {
        if (fades)
            FadeGammaDown();
        result.outcome = stopped ? Outcome::NothingToConvert : run(id);
        if (fades)
            FadeGammaUP();
        else if (result.outcome == Outcome::Converted && s.feedback && !stopped)
            s.feedback->showConverted();
        if (result.outcome == Outcome::NothingToConvert)
            result.message = stopped ? "Tovalin Dove is quitting; nothing was converted."
                                     : "The clipboard holds no text; nothing was converted.";
    } catch (const std::exception& e) {
        // Never leave the display dimmed, and say what went wrong.
        if (s.display)
            s.display->restore();
        if (const auto* clipboard = dynamic_cast<const Platform::ClipboardError*>(&e))
            result = {clipboard->kind() == Platform::ClipboardError::Kind::Read
                          ? Outcome::ClipboardUnreadable
                          : Outcome::ClipboardUnwritable,
                      e.what()};
        else
            result = {Outcome::NothingToConvert,
                      std::string("The clipboard could not be converted: ") + e.what()};
        if (s.alerts)
            s.alerts->showError(result.message);
    }
    busy = false;
    reportResult(result);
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
        s.alerts->showError(cannotUseHotkeyMessage(*s.settings, error));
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
