#pragma once
// The registration of the conversion hot key from the live settings: what Hotkey::activate
// and Hotkey::deactivate work on.

#include <functional>
#include <map>
#include <string>

struct LiveSettings;
namespace Platform {
class Alerts;
class GlobalHotkeys;
} // namespace Platform

namespace Hotkey {

class Registration {
public:
    struct Services {
        LiveSettings* settings = nullptr;           // the key and modifiers registered
        Platform::GlobalHotkeys* hotkeys = nullptr; // none: no combination can be registered
        Platform::Alerts* alerts = nullptr;         // where a combination not taken is reported
    };
    // Called after each activate() with the combination as a Linux user names it and whether
    // it was registered (the tray's tooltip follows it).
    using Listener = std::function<void(const std::string& combination, bool registered)>;

    // The program has one registration, which Hotkey::activate and Hotkey::deactivate reach
    // while it exists.
    explicit Registration(const Services& services, Listener listener = {});
    // Ends the registration.
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    static Registration* current();

    // Registers the combination of the live settings, in place of the one before.
    void activate();
    // Ends the registration.
    void deactivate();
    Platform::GlobalHotkeys* hotkeys() const { return m_services.hotkeys; }

    // The key as the desktop holds it and names it ("Meta+Tools"), where the desktop decides
    // the key (KDE Plasma keeps what the user gave the shortcut in its System Settings, and
    // the combination of the settings only proposes one); empty where the program's own
    // combination is the key.
    const std::string& desktopTrigger() const { return m_desktopTrigger; }
    // The desktop has bound the key as `trigger`, or (empty) no longer holds it. The listener
    // hears of a bound key, the watchers below of both.
    void setDesktopTrigger(const std::string& trigger);
    // Runs at each setDesktopTrigger until the returned id is given to unwatch.
    int watchDesktopTrigger(std::function<void(const std::string& trigger)> watcher);
    void unwatchDesktopTrigger(int id);

private:
    Services m_services;
    Listener m_listener;
    std::string m_desktopTrigger;
    std::map<int, std::function<void(const std::string&)>> m_triggerWatchers;
    int m_nextWatcher = 0;
};

} // namespace Hotkey
