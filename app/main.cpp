// Tovalin Dove: waits for its hot key and converts the clipboard to protected NFC.

#include "App.h"
#include "CommandLine.h"
#include "Hotkey.h"
#include "Localization.h"
#include "MainMenuBar.h"
#include "MenuCommands.h"
#include "SingleInstance.h"
#include "TrayIcon.h"
#include "platform/qt/QtAlerts.h"
#include "platform/qt/QtClipboard.h"
#include "platform/x11/RandrDisplayGamma.h"
#include "platform/x11/TerminationHandler.h"
#include "platform/x11/X11GlobalHotkeys.h"

#include <QTimer>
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

int runProgram(int argc, char** argv) {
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
    // SIGINT and SIGTERM: put the display back, then quit through the event loop.
    Platform::installTerminationHandler(quit);

    Localization::installTranslations(); // before the menu bar reads its titles
    installApplicationIcon();
    MainMenuBar();
    _ApplicationAddMenuHandlers([&app] { return app._AppAbout_Action(); },
                                [&app] { return app._FilePreferences_Action(); });
    installTrayIcon();

    QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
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
        std::fprintf(stderr, "tovalin-dove: %s\nTry 'tovalin-dove --help'.\n", qPrintable(command.error));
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
