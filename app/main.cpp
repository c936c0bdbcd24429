// Tovalin Dove: waits for its hot key and converts the clipboard to protected NFC.

#include "App.h"
#include "Hotkey.h"
#include "platform/qt/QtAlerts.h"
#include "platform/qt/QtClipboard.h"
#include "platform/x11/RandrDisplayGamma.h"
#include "platform/x11/TerminationHandler.h"
#include "platform/x11/X11GlobalHotkeys.h"

#include <QTimer>
#include <memory>

int main(int argc, char** argv) {
    // Under Wayland the program runs on XWayland, where the clipboard, the gamma ramp and
    // key grabs work; a platform the user chose explicitly wins.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    App app(argc, argv);
    Platform::QtClipboard clipboard;
    Platform::QtAlerts alerts;
    std::unique_ptr<Platform::GlobalHotkeys> hotkeys = Platform::makeX11GlobalHotkeys();
    std::unique_ptr<Platform::DisplayGamma> display = Platform::makeRandrDisplayGamma();
    Hotkey::setServices({&app, &clipboard, &alerts, display.get(), hotkeys.get()});
    // SIGINT and SIGTERM: put the display back, then quit through the event loop.
    Platform::installTerminationHandler([&display] {
        if (display)
            display->restore();
        QCoreApplication::quit();
    });

    QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
    const int status = app.exec();
    Hotkey::deactivate();
    if (display)
        display->restore();
    return status;
}
