#pragma once
// Global hot keys on Wayland through the desktop portal's org.freedesktop.portal.GlobalShortcuts
// interface (version 1) on the session bus. Every grab is one portal session holding one
// shortcut, "convert"; the desktop may show the user a dialog before it binds it, so a grab
// starts pending and settles later.

#include "platform/GlobalHotkeys.h"

#include <QDBusConnection>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

// How PortalGlobalShortcuts deals with a slow or failing portal.
struct PortalShortcutOptions {
    // How long each portal request may stay unanswered before the grab fails; a bind, which
    // may wait on the user in the desktop's dialog, is waited for as long as it takes.
    std::chrono::milliseconds requestTimeout{30000};
    // Runs on the main thread when a grab that was pending or working fails (time-out,
    // refusal, an empty answer, portal gone), with the reason; a grab whose error() was
    // non-empty at once does not call it.
    std::function<void(const std::string& why)> onFailure;
    // Runs on the main thread each time the desktop has bound the shortcut (again), and when
    // the user changed its trigger in the desktop's settings, with the trigger as the desktop
    // describes it (may be empty).
    std::function<void(const std::string& trigger)> onBound;
    // The session handle token: desktops may name the shortcut's settings after it (KDE
    // Plasma does), so it stays the same across runs.
    std::string sessionToken = "tovalin_dove";
};

class PortalGlobalShortcuts final : public GlobalHotkeys {
public:
    using Options = PortalShortcutOptions;

    // The portal is reached on `bus` (the session bus in the program). Needs a
    // QCoreApplication; lives on the main thread.
    explicit PortalGlobalShortcuts(Options options = {},
                                   const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~PortalGlobalShortcuts() override;

    // Returns at once. The grab's error() is empty while the portal works on it and once the
    // shortcut is bound; it says why once the registration has failed. The session is made
    // again when the desktop closes it, and the shortcut bound again when the portal
    // restarts. `onPress` runs on the main thread at each activation.
    // The preferred trigger names what the key sends in the session's keymap
    // ("LOGO+XF86Launch5" for Super+F14 on Debian's default keymap).
    std::unique_ptr<HotkeyGrab> grab(const Keys::KeyCombination& keys,
                                     std::function<void()> onPress) override;

private:
    Options m_options;
    QDBusConnection m_bus;
    // Whether Plasma 6's kglobalaccel has held the program's action during this run.
    std::shared_ptr<bool> m_plasmaActionHeld = std::make_shared<bool>(false);
};

} // namespace Platform
