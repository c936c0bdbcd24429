// Tovalin Dove: waits for its hot key and converts the clipboard to protected NFC.

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "hotkey/Hotkey.h"
#include "i18n/Localization.h"
#include "platform/portal/PortalGlobalShortcuts.h"
#include "platform/portal/WaylandShortcutHint.h"
#include "platform/qt/QtAlerts.h"
#include "platform/qt/QtClipboard.h"
#include "platform/x11/RandrDisplayGamma.h"
#include "platform/x11/TerminationHandler.h"
#include "platform/x11/X11GlobalHotkeys.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/MenuCommands.h"
#include "ui/menus/TrayIcon.h"

#include <QDBusConnection>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// --convert, --preferences and --quit: ask the running copy, print why when there is none.
int forwardToRunningCopy(int argc, char** argv, const QString& method) {
    QCoreApplication client(argc, argv);
    QString error;
    if (SingleInstance::callRunning(method, &error))
        return 0;
    std::fprintf(stderr, "tovalin-dove: %s\n", qPrintable(error));
    return 1;
}

// How long start-up waits for the desktop portal to say whether it offers global shortcuts.
constexpr std::chrono::milliseconds kPortalProbeTimeout{5000};

// The hot key service: the desktop portal's global shortcuts in a Wayland session that has
// them, else X11 key grabs (on XWayland they see keys only while an X11 window is active, and
// `waylandWithoutPortal` says so).
std::unique_ptr<Platform::GlobalHotkeys> chooseHotkeys(App& app, Platform::Alerts& alerts,
                                                       bool* waylandWithoutPortal) {
    *waylandWithoutPortal = false;
    if (!Platform::isWaylandSession())
        return Platform::makeX11GlobalHotkeys();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (Platform::PortalGlobalShortcuts::availableVersion(bus, kPortalProbeTimeout) >= 1) {
        Platform::PortalGlobalShortcuts::Options options;
        // The portal may fail long after the grab was made; tell the user then.
        options.onFailure = [&app, &alerts](const std::string& why) {
            alerts.showError("Tovalin Dove cannot use the hot key " +
                             Hotkey::describeCombination(app.FKey, app.Modifiers) +
                             " through the desktop's global shortcuts. " + why +
                             "\nChoose another key in Preferences, or bind the command "
                             "\"tovalin-dove --convert\" to a key in your desktop's keyboard "
                             "settings.");
        };
        return std::make_unique<Platform::PortalGlobalShortcuts>(std::move(options), bus);
    }
    *waylandWithoutPortal = true;
    return Platform::makeX11GlobalHotkeys();
}

int runProgram(int argc, char** argv) {
    // Under Wayland the program runs on XWayland, where the clipboard, the gamma ramp and
    // key grabs work; a platform the user chose explicitly wins.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    App app(argc, argv);
    Platform::QtClipboard clipboard;
    Platform::QtAlerts alerts;
    std::unique_ptr<Platform::DisplayGamma> display = Platform::makeRandrDisplayGamma();

    const auto quit = [&display] {
        if (display)
            display->restore(); // never leave the display dimmed
        QCoreApplication::quit();
    };
    SingleInstance single;
    const SingleInstance::Claim claim = single.claim({
        [] { Hotkey::press(Hotkey::kConversionHotkeyID); },
        [&app] { app._FilePreferences_Action(); },
        quit,
    });
    if (claim == SingleInstance::Claim::AlreadyRunning) {
        // A launcher click on a running copy leads to its Preferences.
        QString error;
        if (SingleInstance::callRunning("ShowPreferences", &error))
            return 0;
        std::fprintf(stderr, "tovalin-dove: %s\n", qPrintable(error));
        return 1;
    }
    bool waylandWithoutPortal = false;
    std::unique_ptr<Platform::GlobalHotkeys> hotkeys =
        chooseHotkeys(app, alerts, &waylandWithoutPortal);
    Hotkey::setServices({&app, &clipboard, &alerts, display.get(), hotkeys.get()});
    // SIGINT and SIGTERM: put the display back, then quit through the event loop.
    Platform::installTerminationHandler(quit);

    Localization::installTranslations(); // before the menu bar reads its titles
    installApplicationIcon();
    MainMenuBar();
    _ApplicationAddMenuHandlers([&app] { return app._AppAbout_Action(); },
                                [&app] { return app._FilePreferences_Action(); });
    installTrayIcon();

    QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
    if (waylandWithoutPortal) {
        setDesktopShortcutHint(Platform::waylandShortcutHintLine()); // a line in About
        QTimer::singleShot(0, &app, [] { Platform::showWaylandShortcutHintOnce(); });
    }
    const int status = app.exec();
    Hotkey::deactivate();
    if (display)
        display->restore();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = CommandLine::parse(arguments);
    switch (command.action) {
    case CommandLine::Action::Help:
        std::fputs(qPrintable(CommandLine::usage()), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("tovalin-dove 4.2.0\n");
        return 0;
    case CommandLine::Action::Invalid:
        std::fprintf(stderr, "tovalin-dove: %s\nTry 'tovalin-dove --help'.\n",
                     qPrintable(command.error));
        return 2;
    case CommandLine::Action::Convert:
        return forwardToRunningCopy(argc, argv, "Convert");
    case CommandLine::Action::ShowPreferences:
        return forwardToRunningCopy(argc, argv, "ShowPreferences");
    case CommandLine::Action::Quit:
        return forwardToRunningCopy(argc, argv, "Quit");
    case CommandLine::Action::Start:
        break;
    }
    return runProgram(argc, argv);
}
