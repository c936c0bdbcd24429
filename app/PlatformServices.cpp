#include "app/PlatformServices.h"

#include "platform/portal/PortalHostRegistration.h"
#include "platform/portal/PortalWithFallback.h"
#include "platform/qt/QtAlerts.h"
#include "platform/qt/QtClipboard.h"
#include "platform/wayland/WaylandClipboard.h"
#include "platform/x11/ConversionIndicator.h"
#include "platform/x11/RandrDisplayGamma.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11GlobalHotkeys.h"
#include "platform/xdg/DesktopNotifications.h"

#include <QDBusConnection>
#include <cstdio>

namespace {

std::unique_ptr<Platform::Clipboard> x11Clipboard() {
    if (auto clipboard = Platform::makeX11Clipboard())
        return clipboard;
    return std::make_unique<Platform::QtClipboard>();
}

// The compositor's clipboard through data control, else XWayland's.
std::unique_ptr<Platform::Clipboard> waylandSessionClipboard() {
    std::string why;
    if (auto wayland = Platform::WaylandClipboard::connect(&why))
        return wayland;
    std::fprintf(stderr,
                 "tovalin-dove: %s Tovalin Dove uses the X11 clipboard instead, which this "
                 "desktop passes on only while an X11 window is active.\n",
                 why.c_str());
    return x11Clipboard();
}

} // namespace

void PlatformServices::selectQtPlatform() {
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt 6.8's XInput 2 code can crash on an input device's change event (a keyboard added,
    // another pointer taken into use), which XWayland sends whenever the compositor adds a
    // virtual device. Clicks and keys are all these windows take: the core X events suffice.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_XI2"))
        qputenv("QT_XCB_NO_XI2", "1");
}

PlatformServices PlatformServices::forCurrentBackend() {
    PlatformServices services;
    services.backend = Platform::currentBackend();
    services.alerts = std::make_unique<Platform::QtAlerts>();
    services.notifications = std::make_unique<Platform::DesktopNotifications>();
    // Where the display cannot fade (XWayland, no usable ramp), this shows instead.
    services.feedback = std::make_unique<Platform::ConversionIndicator>();
    switch (services.backend) {
    case Platform::Backend::X11:
        // In a Wayland session the compositor's clipboard through data control where it
        // offers that. Otherwise another application's text is read without blocking; Qt's
        // own reading is the fallback when no second X connection can be made.
        if (Platform::isWaylandSession())
            services.clipboard = waylandSessionClipboard();
        else
            services.clipboard = x11Clipboard();
        services.display = Platform::makeRandrDisplayGamma();
        break;
    case Platform::Backend::Wayland:
        // No display to fade: the compositor owns the gamma.
        services.clipboard = waylandSessionClipboard();
        break;
    }
    // XWayland's clipboard follows the compositor's only while an X11 window is active, and
    // would miss the copies made elsewhere; Mutter keeps it in step whatever has the focus.
    const bool xwaylandOnly =
        Platform::isWaylandSession() &&
        !dynamic_cast<Platform::WaylandClipboard*>(services.clipboard.get()) &&
        Platform::currentWaylandDesktop() != Platform::WaylandDesktop::Gnome;
    services.clipboardWatch = dynamic_cast<Platform::ClipboardWatch*>(services.clipboard.get());
    if (xwaylandOnly) {
        services.clipboardWatch = nullptr;
        services.noClipboardWatch = "the compositor lets no program without a window see new "
                                    "copies (it offers no data-control protocol).";
    } else if (!services.clipboardWatch) {
        services.noClipboardWatch = "no second connection to the X server could be made.";
    }
    return services;
}

void PlatformServices::setOpenPreferences(std::function<void()> open) {
    if (auto* qt = dynamic_cast<Platform::QtAlerts*>(alerts.get()))
        qt->setOpenPreferences(std::move(open));
}

void PlatformServices::chooseHotkeys(PortalEvents events) {
    if (!Platform::isWaylandSession()) {
        hotkeys = Platform::makeX11GlobalHotkeys();
        return;
    }
    // A desktop without the portal answers at once; a portal that is started on demand may
    // take seconds, during which the program already runs.
    Platform::PortalWithFallback::Handlers handlers;
    handlers.makeFallback = [] { return Platform::makeX11GlobalHotkeys(); };
    handlers.onFallback = std::move(events.onFallback);
    handlers.onBound = std::move(events.onBound);
    hotkeys = std::make_unique<Platform::PortalWithFallback>(std::move(handlers),
                                                             Platform::PortalShortcutOptions{},
                                                             Platform::dedicatedPortalConnection());
}
