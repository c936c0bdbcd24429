#pragma once
// The conversion hot key: its key tables, its registration, the display fades around each
// press, and the clipboard conversion itself.

#include "keys/KeyCombination.h"
#include "prefs/LiveSettings.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
class Alerts;
class Clipboard;
class DisplayGamma;
class Feedback;
class GlobalHotkeys;
class HotkeyGrab;
class Notifications;
} // namespace Platform

namespace Hotkey {

// What the module works with. The program installs the real services at start-up; tests
// install fakes. `display` may be null (no display to fade). The module's operations are
// free functions (run, press, activate...), so it keeps these in one place of its own; the
// rest of the program gets what it needs handed to it and never looks here. `feedback` shows
// that a conversion happened where the display cannot fade; it may be null too.
struct Services {
    LiveSettings* settings = nullptr;
    Platform::Clipboard* clipboard = nullptr;
    Platform::Alerts* alerts = nullptr;
    Platform::DisplayGamma* display = nullptr;
    Platform::GlobalHotkeys* hotkeys = nullptr;
    // Where a conversion is reported when settings->NotifyAfterConversion is on; may be null.
    Platform::Notifications* notifications = nullptr;
    Platform::Feedback* feedback = nullptr;
};
// Installs the services and clears an earlier stop().
void setServices(const Services& services);
const Services& services();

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
    // Runs on each press: fade down, convert, fade up.
    void Event_KeyDown();

private:
    std::unique_ptr<Platform::HotkeyGrab> grab_;
    bool keyUsable_ = true;
};

// Holds at most one item, the live registration.
extern std::vector<std::unique_ptr<item>> items;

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

// How a conversion ended.
enum class Outcome {
    Converted,           // the clipboard holds the converted text
    AlertShown,          // a warning matched: the caution alert is up, the clipboard unchanged
    ClipboardUnreadable, // the clipboard's text could not be read; unchanged
    ClipboardUnwritable, // the converted text could not be written; the clipboard unchanged
    NothingToConvert,    // no text on the clipboard, or the program is quitting
};
struct Result {
    Outcome outcome = Outcome::Converted;
    std::string message; // one line for the user; empty for Converted
};
using ResultHandler = std::function<void(const Result&)>;

// What a press of the hot key with this ID does: fade down, convert, fade up (or, where the
// display cannot fade, convert and show the feedback), then the notification when it is asked
// for. Also the way to convert on request (--convert, the tray): `onResult` runs once the
// outcome is known: when the conversion has ended, or as soon as its caution alert is up.
// A press that arrives while a conversion or its fades are under way is remembered, at most
// one (the handlers of all presses folded into it wait for it), and runs as soon as that cycle
// ends; presses while the caution alert is open are ignored, and the alert also answers a
// press remembered before it: it is their answer.
void press(std::int64_t id, ResultHandler onResult = {});
// Hands the outcome of the conversion under way to the handlers waiting for it, once; later
// calls for the same conversion do nothing.
void reportResult(const Result& result);

// The program is quitting: a conversion under way ends without writing the clipboard (its
// waits end with the event loop), and no press starts another one.
void stop();
bool stopping();
// What the latest conversion did, for the notification after it.
struct ConversionReport {
    enum class Result { NoText, Alerted, Written };
    Result result = Result::NoText;
    bool changed = false;          // the text written differs from the text read
    std::size_t composed = 0;      // characters in the result that composition made
    std::size_t protectedKept = 0; // protected characters, kept as they were
};
const ConversionReport& lastConversion();
// Counts what protected NFC did to `before`, giving `after`.
ConversionReport compareTexts(std::string_view before, std::string_view after);
// The notification's summary and body for a report, in the user's language.
std::pair<std::string, std::string> notificationText(const ConversionReport& report);

// Called after each activate() with the combination as a Linux user names it and whether it
// was registered (the tray's tooltip follows it).
using RegistrationListener = std::function<void(const std::string& combination, bool registered)>;
void setRegistrationListener(RegistrationListener listener);

void FadeGammaDown();
void FadeGammaUP();

// Converts the clipboard for the hot key with this ID; other IDs do nothing (and give
// NothingToConvert). Text that cannot be read as it is (not UTF-8), or an owner that does not
// hand it over in time, leaves the clipboard alone and the user is told. Reports AlertShown
// before the alert opens. Lets ClipboardError through.
Outcome run(std::int64_t id);
void ShowAlert(bool combining, bool emoji);
// Whether the caution alert is open now.
bool alertOpen();
void BringFrontmostMe();

} // namespace Hotkey
