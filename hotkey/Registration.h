#pragma once
// The registration of the conversion hot key from the live settings: what Hotkey::activate
// and Hotkey::deactivate work on.

#include <functional>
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

private:
    Services m_services;
    Listener m_listener;
};

} // namespace Hotkey
