#pragma once
// The one place that chooses the platform services for the session: which backend serves the
// clipboard, the alerts, the display gamma and the global hot key. A new backend (a folder
// beside platform/x11/, such as platform/wayland/) is chosen here and nowhere else.

#include "platform/Alerts.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardWatch.h"
#include "platform/DisplayGamma.h"
#include "platform/Feedback.h"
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
    std::unique_ptr<Platform::Feedback> feedback;     // where the display cannot fade
    std::unique_ptr<Platform::GlobalHotkeys> hotkeys; // set by chooseHotkeys
    std::unique_ptr<Platform::Notifications> notifications;
    // The clipboard's watch (part of `clipboard`), or null with the reason in noClipboardWatch.
    Platform::ClipboardWatch* clipboardWatch = nullptr;
    std::string noClipboardWatch;

    // Before the application object exists: the Qt platform plugin for the session. Under
    // Wayland the program runs on XWayland, where the clipboard, the gamma ramp and key grabs
    // work; a platform the user chose (QT_QPA_PLATFORM) wins. XInput 2 stays off.
    static void selectQtPlatform();

    // Once the application object exists: the clipboard, the alerts, the display and the
    // feedback of the backend Qt runs on. In a Wayland session the clipboard is the
    // compositor's own where it lets a program without a window at it (data control), else
    // XWayland's, which the compositor passes on only while an X11 window is active. The hot
    // key service comes later, from chooseHotkeys.
    static PlatformServices forCurrentBackend();

    // What chooseHotkeys reports about the desktop portal's global shortcuts.
    struct PortalEvents {
        // The portal gave no shortcut (there is none, or it declined, failed, answered empty,
        // did not answer in time or left), possibly long after the grab was made; X11 key
        // grabs (on XWayland they see keys only while an X11 window is active) took over.
        std::function<void(const std::string& why)> onFallback;
        // The desktop bound the shortcut (again), or the user gave it another trigger there.
        std::function<void(const std::string& trigger)> onBound;
    };
    // The hot key service: in a Wayland session the desktop portal's global shortcuts, with
    // X11 key grabs wherever they give no shortcut; else X11 key grabs. Never waits for the
    // portal.
    void chooseHotkeys(PortalEvents events);

    // What the "Open Preferences" button of the alerts' settings warnings does.
    void setOpenPreferences(std::function<void()> open);
};
