#pragma once
// Global hot keys on Wayland: the desktop portal's global shortcuts first; wherever the portal
// declines, fails, answers with no shortcut or does not answer in time, another service (the
// X11 key grabs) takes the combination instead and the user is told how to get a working key.
// Should the portal bind the shortcut later (it restarted), the other service lets go again.

#include "platform/GlobalHotkeys.h"
#include "platform/portal/PortalGlobalShortcuts.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform {

class FallbackGrab;

class PortalWithFallback final : public GlobalHotkeys {
public:
    struct Handlers {
        // Makes the service that takes over, when first needed.
        std::function<std::unique_ptr<GlobalHotkeys>()> makeFallback;
        // Runs each time the portal could not bind the shortcut and the fallback took over.
        std::function<void(const std::string& why)> onFallback;
        // Runs when the portal has bound the shortcut, with the trigger as the desktop
        // describes it (may be empty).
        std::function<void(const std::string& trigger)> onBound;
    };

    PortalWithFallback(Handlers handlers, PortalGlobalShortcuts::Options options = {},
                       const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~PortalWithFallback() override;

    // Never fails at once unless both services refuse; error() then says why.
    std::unique_ptr<HotkeyGrab> grab(const Keys::KeyCombination& keys,
                                     std::function<void()> onPress) override;

private:
    friend class FallbackGrab;
    void portalFailed(const std::string& why);
    void portalBound(const std::string& trigger);
    GlobalHotkeys& fallback();

    Handlers m_handlers;
    std::unique_ptr<PortalGlobalShortcuts> m_portal;
    std::unique_ptr<GlobalHotkeys> m_fallback;
    FallbackGrab* m_current = nullptr; // the live grab (one at a time)
};

} // namespace Platform
