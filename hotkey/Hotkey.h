#pragma once
// The conversion hot key: its key tables, its registration, the display fades around each
// press, and the clipboard conversion itself. The operations keep the module's own names;
// the ones that act are entry points onto the program's two objects that hold what they
// work with: the registration (hotkey/Registration.h) and the conversion cycle
// (hotkey/ConversionCycle.h), both made where the program is built.

#include "hotkey/ConversionOutcome.h"
#include "keys/KeyCombination.h"
#include "prefs/LiveSettings.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class HotkeyGrab;
} // namespace Platform

namespace Hotkey {

inline constexpr std::int64_t kConversionHotkeyID = 100;
// The longest a conversion waits for the clipboard's owner to hand over its text, for the
// whole read; the display stays dimmed meanwhile.
inline constexpr std::chrono::milliseconds kClipboardReadTimeout{4000};

// The registered hot key. Holding it keeps the registration; destroying it ends it.
class item {
public:
    // `keyCode` and `modifiers` as Fkey and Modifiers give them; a key code that is no
    // function key's is not registered, and registrationError() says so.
    item(std::int64_t keyCode, std::int64_t modifiers, bool exclusive);
    ~item();
    item(const item&) = delete;
    item& operator=(const item&) = delete;

    std::int64_t hotkeyID = 0;
    // Empty when the combination is registered; otherwise why it is not.
    std::string registrationError() const;
    // Runs on each press: the conversion cycle (fade down, convert, fade up).
    void Event_KeyDown();

private:
    std::unique_ptr<Platform::HotkeyGrab> grab_;
    bool keyUsable_ = true;
};

// Holds at most one item, the live registration.
extern std::vector<std::unique_ptr<item>> items;

// activate registers the combination of the live settings in place of the one before;
// deactivate ends the registration.
void activate();
void deactivate();

// The key tables, over keys/KeyCombination.h: the classic Mac key code of a function-key
// name ("F1".."F20", exactly); 0 for any other text.
std::int64_t Fkey(std::string_view name);
// Whether the name is one of "F1".."F20".
bool isFunctionKeyName(std::string_view name);
// The masks of the recognised modifier names or-ed together; other names add nothing; a null
// or empty list gives 0.
std::int64_t Modifiers(const std::vector<std::string>* names);
// "Shift+Super+F14": the combination as a Linux user names it, for messages; settings that
// make no combination are named as they are ("Super+F21").
std::string describeCombination(const std::string& fkey, const std::vector<std::string>& modifiers);

// The message that tells the user the hot key of `settings` cannot be used, and why. (Where
// the desktop's global shortcuts give no key, the program falls back to key grabs and hints at
// the desktop's own shortcut settings instead.)
std::string cannotUseHotkeyMessage(const LiveSettings& settings, const std::string& reason);

// What a press of the hot key with this ID does: the conversion cycle. Also the way to
// convert on request (--convert, the tray): `onResult` runs once the outcome is known (see
// ConversionCycle::press).
void press(std::int64_t id, ResultHandler onResult = {});

// Start the fades around a conversion and return at once.
void FadeGammaDown();
void FadeGammaUP();

// Converts the clipboard for the hot key with this ID at once, without fades; other IDs do
// nothing (and give NothingToConvert). Lets every error through.
Outcome run(std::int64_t id);
// Opens the caution alert for what the warnings found; returns at once.
void ShowAlert(bool combining, bool emoji);
void BringFrontmostMe();

} // namespace Hotkey
