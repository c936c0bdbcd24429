#pragma once
// The one place that chooses the platform services for the session: which backend serves the
// clipboard, the alerts, the display gamma and the global hot key. A new backend (a folder
// beside platform/x11/, such as platform/wayland/) is chosen here and nowhere else.

#include "platform/Alerts.h"
#include "platform/Clipboard.h"
#include "platform/DisplayGamma.h"
#include "platform/GlobalHotkeys.h"
#include "platform/Notifications.h"
#include "platform/Session.h"

#include <functional>
#include <memory>
#include <string>

struct PlatformServices {
    Platform::Backend backend = Platform::Backend::X11;
    std::unique_ptr<Platform::Clipboard> clipboard;
    std::unique_ptr<Platform::Alerts> alerts;
    std::unique_ptr<Platform::DisplayGamma> display;  // null: no display to fade
    std::unique_ptr<Platform::GlobalHotkeys> hotkeys; // set by chooseHotkeys
    std::unique_ptr<Platform::Notifications> notifications;
    // A Wayland session whose desktop has no global shortcut portal: the hot key is an X11
    // key grab on XWayland, which sees keys only while an X11 window is active.
    bool waylandWithoutPortal = false;

    // Before the application object exists: the Qt platform plugin for the session. Under
    // Wayland the program runs on XWayland, where the clipboard, the gamma ramp and key grabs
    // work; a platform the user chose (QT_QPA_PLATFORM) wins.
    static void selectQtPlatform();

    // Once the application object exists: the clipboard, the alerts and the display of the
    // backend Qt runs on. The hot key service comes later, from chooseHotkeys.
    static PlatformServices forCurrentBackend();

    // The hot key service: the desktop portal's global shortcuts in a Wayland session that
    // has them (asking the portal may take a few seconds), else X11 key grabs.
    // `onPortalFailure` runs when the portal fails, possibly long after the grab was made.
    void chooseHotkeys(std::function<void(const std::string& why)> onPortalFailure);

    // What the "Open Preferences" button of the alerts' settings warnings does.
    void setOpenPreferences(std::function<void()> open);
};
