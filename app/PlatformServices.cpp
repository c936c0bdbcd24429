#include "app/PlatformServices.h"

#include "platform/portal/PortalGlobalShortcuts.h"
#include "platform/qt/QtAlerts.h"
#include "platform/qt/QtClipboard.h"
#include "platform/x11/RandrDisplayGamma.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11GlobalHotkeys.h"
#include "platform/xdg/DesktopNotifications.h"

#include <QDBusConnection>
#include <chrono>

namespace {

// How long start-up waits for the desktop portal to say whether it offers global shortcuts.
constexpr std::chrono::milliseconds kPortalProbeTimeout{5000};

} // namespace

void PlatformServices::selectQtPlatform() {
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

PlatformServices PlatformServices::forCurrentBackend() {
    PlatformServices services;
    services.backend = Platform::currentBackend();
    services.alerts = std::make_unique<Platform::QtAlerts>();
    services.notifications = std::make_unique<Platform::DesktopNotifications>();
    switch (services.backend) {
    case Platform::Backend::X11:
        // Another application's text is read without blocking; Qt's own reading is the
        // fallback when no second X connection can be made.
        services.clipboard = Platform::makeX11Clipboard();
        if (!services.clipboard)
            services.clipboard = std::make_unique<Platform::QtClipboard>();
        services.display = Platform::makeRandrDisplayGamma();
        break;
    case Platform::Backend::Wayland:
        // Qt's own clipboard, and no display to fade, until platform/wayland/ offers more.
        services.clipboard = std::make_unique<Platform::QtClipboard>();
        break;
    }
    return services;
}

void PlatformServices::setOpenPreferences(std::function<void()> open) {
    if (auto* qt = dynamic_cast<Platform::QtAlerts*>(alerts.get()))
        qt->setOpenPreferences(std::move(open));
}

void PlatformServices::chooseHotkeys(std::function<void(const std::string& why)> onPortalFailure) {
    waylandWithoutPortal = false;
    if (Platform::isWaylandSession()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (Platform::PortalGlobalShortcuts::availableVersion(bus, kPortalProbeTimeout) >= 1) {
            Platform::PortalGlobalShortcuts::Options options;
            options.onFailure = std::move(onPortalFailure);
            hotkeys = std::make_unique<Platform::PortalGlobalShortcuts>(std::move(options), bus);
            return;
        }
        waylandWithoutPortal = true;
    }
    hotkeys = Platform::makeX11GlobalHotkeys();
}
