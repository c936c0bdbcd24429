// Tovalin Dove: waits for its hot key and converts the clipboard to protected NFC.

#include "ProductInfo.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ComposeNamesCommand.h"
#include "app/GraphicalSession.h"
#include "app/PlatformServices.h"
#include "app/SingleInstance.h"
#include "hotkey/ConversionCycle.h"
#include "hotkey/CopyWatcher.h"
#include "hotkey/Hotkey.h"
#include "hotkey/LastConversion.h"
#include "hotkey/OutcomeReporter.h"
#include "hotkey/Registration.h"
#include "i18n/Localization.h"
#include "i18n/LocalizedCommandLine.h"
#include "i18n/LocalizedMessage.h"
#include "i18n/LocalizedNotice.h"
#include "platform/Session.h"
#include "platform/posix/TerminationHandler.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/MenuCommands.h"
#include "ui/menus/TrayIcon.h"
#include "ui/notices/StartMessages.h"
#include "ui/notices/WaylandShortcutHintDialog.h"
#include "ui/settings/WindowSetting.h"

#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

// How long start-up waits for a tray before it says how to do without one.
constexpr int kTrayGraceMs = 10000;

// A hook for the integration tests, which need not wait as long: TOVALIN_TRAY_GRACE_MS, when
// set to a number of milliseconds, replaces kTrayGraceMs.
int trayGraceMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TOVALIN_TRAY_GRACE_MS", &ok);
    return ok && ms >= 0 ? ms : kTrayGraceMs;
}

// --convert, --preferences and --quit: ask the running copy (--convert and --preferences
// start one first when none runs), print why when that fails.
// A copy that only prints, or talks to the running one: Qt for the bus, and the user's
// language for what it prints.
struct CommandClient {
    CommandClient(int& argc, char** argv)
        : app(argc, argv), language(Localization::installTranslations()) {}
    QCoreApplication app;
    // The language it speaks ("ja"), empty for English.
    QString language;
};

int forwardToRunningCopy(int argc, char** argv, const QString& method,
                         SingleInstance::WhenNotRunning whenNotRunning) {
    const CommandClient client(argc, argv);
    QString error;
    if (SingleInstance::callRunning(method, &error, whenNotRunning))
        return 0;
    std::fprintf(stderr, "tovalin-dove: %s\n", qPrintable(error));
    return 1;
}

// What the desktop holds for the hot key, as Preferences shows it, and whether a Save in
// Preferences asked for the key whose answer is still to come.
struct DesktopKey {
    QString holds;
    bool saved = false;
};

// Tells the user once how to bind `tovalin-dove --convert` on this desktop, and puts a line
// about it in About. `why` says why the desktop's global shortcuts give no hot key. The hint
// copies its line to the clipboard the conversions write. The start's messages learn where the
// key works and wait for the hint or offer.
void adviseDesktopShortcut(const App& app, const QString& why, const HintClipboard& copyTo,
                           StartNotices::StartMessages& messages, DesktopKey& desktopKey) {
    setDesktopShortcutHint(LocalizedMessage::kWaylandShortcutHintLine());
    messages.waitFor(adviseDesktopShortcutOnce(
        Platform::currentWaylandDesktop(), why, app.FKey, app.Modifiers, copyTo,
        [&messages, &desktopKey, alerts = copyTo.alerts](bool fromAnywhere, const QString& holds) {
            messages.reach(fromAnywhere ? StartNotices::HotkeyReach::Everywhere
                                        : StartNotices::HotkeyReach::OnlyInX11Windows);
            desktopKey.holds = holds;
            // The user just chose this key: a desktop that refused it is said at once.
            if (std::exchange(desktopKey.saved, false) && !fromAnywhere && !holds.isEmpty() &&
                alerts)
                alerts->showSettingsWarning(holds.toStdString());
        }));
}

// Starts the wait for a tray, once the open step has run: without one, say once how to reach
// Preferences. A panel started with the session may bring its tray a few seconds after the
// program.
void awaitTray(App& app, StartNotices::StartMessages& messages) {
    if (QSystemTrayIcon::isSystemTrayAvailable())
        return;
    QTimer::singleShot(trayGraceMs(), &app, [&messages] {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            messages.noTrayGraceOver();
    });
}

// `background`: started for the bus or a command (--background); a copy that is already
// running is left alone.
int runProgram(int argc, char** argv, bool background) {
    PlatformServices::selectQtPlatform();
    // Qt would abort without a display: say so, in the user's language, and end with a
    // status of our own.
    if (const std::optional<QString> missing = GraphicalSession::unreachableDisplay()) {
        const CommandClient client(argc, argv); // for the user's language
        std::fprintf(stderr, "tovalin-dove: %s\n",
                     qPrintable(LocalizedCommandLine::kNoGraphicalSession(*missing)));
        return CommandLine::kNoDisplay;
    }
    App app(argc, argv);
    GraphicalSession::releaseProbe();    // Qt's own connection is open now
    Localization::installTranslations(); // before any text is read: menus, messages
    PlatformServices platform = PlatformServices::forCurrentBackend();
    Platform::Alerts& alerts = *platform.alerts;
    Platform::DisplayGamma* display = platform.display.get();

    // A press of the hot key, the tray's item and --convert all run this cycle; every outcome
    // goes to the reporter, which tells the user and answers --convert.
    const Hotkey::OutcomeReporter reporter(
        {&app, &alerts, platform.notifications.get(), platform.feedback.get()});
    // The text before the last conversion, in memory only, for --undo and the tray's item.
    Hotkey::LastConversion lastConversion(*platform.clipboard);
    Hotkey::ConversionCycle cycle(
        {&app, platform.clipboard.get(), &alerts, display, &lastConversion}, reporter);
    // Compose Every Copy hands new copies to the same cycle; the open step starts it.
    Hotkey::CopyWatcher copyWatcher({&app, platform.clipboardWatch, &cycle},
                                    platform.noClipboardWatch);

    // Every way of quitting (D-Bus, SIGINT/SIGTERM, the Quit item) comes here: a conversion
    // under way ends without writing, and the display is put back.
    const auto quit = [&cycle] {
        cycle.stop();
        // exit(), not quit(): quit() asks every window first, and a message box without an
        // escape button refuses, which would leave the program running.
        QCoreApplication::exit(0);
    };
    SingleInstance single;
    const auto answerWith = [](const SingleInstance::ConvertReply& reply) {
        return [reply](const Hotkey::Result& result) {
            reply(static_cast<uint>(CommandLine::convertStatus(result.outcome)),
                  QString::fromStdString(result.message));
        };
    };
    const SingleInstance::Claim claim = single.claim({
        [&cycle](const QString& language, const SingleInstance::ConvertReply& reply) {
            cycle.press(Hotkey::kConversionHotkeyID,
                        [reply, language = language.toStdString()](const Hotkey::Result& result) {
                            reply(static_cast<uint>(CommandLine::convertStatus(result.outcome)),
                                  QString::fromStdString(result.messageFor(language)));
                        });
        },
        [&cycle, answerWith](const SingleInstance::ConvertReply& reply) {
            cycle.undo(answerWith(reply));
        },
        [&app] { app._FilePreferences_Action(); },
        quit,
    });
    if (claim == SingleInstance::Claim::AlreadyRunning) {
        if (background)
            return 0;
        // A launcher click on a running copy leads to its Preferences.
        QString error;
        if (SingleInstance::callRunning("ShowPreferences", &error))
            return 0;
        // Started from a launcher, nobody reads stderr.
        std::fprintf(stderr, "tovalin-dove: %s\n", qPrintable(error));
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(Localization::kProductName),
                        "Tovalin Dove cannot start. " + error, QMessageBox::Ok);
        box.setObjectName("ErrorMessage");
        box.exec();
        return 1;
    }
    // The one running copy: a display an earlier run left dimmed is its to put back.
    if (display)
        display->restoreLeftover();
    // The first start's notification and the no-tray hint, in turn with the desktop's answer
    // and its hint or offer.
    StartNotices::StartMessages::Services startServices;
    startServices.notifications = platform.notifications.get();
    startServices.trayShown = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    StartNotices::StartMessages messages(startServices);
    DesktopKey desktopKey;
    platform.chooseHotkeys({
        // The portal gave no shortcut; X11 key grabs took over.
        [&app, &messages, &desktopKey,
         copyTo = HintClipboard{platform.clipboard.get(), &alerts}](const std::string& why) {
            std::fprintf(stderr,
                         "tovalin-dove: The desktop's global shortcuts give no hot key %s: %s\n",
                         Hotkey::describeCombination(app.FKey, app.Modifiers).c_str(), why.c_str());
            adviseDesktopShortcut(app, QString::fromStdString(why), copyTo, messages, desktopKey);
            if (Hotkey::Registration* registration = Hotkey::Registration::current())
                registration->setDesktopTrigger({});
        },
        [&app, &messages, &desktopKey](const std::string& trigger) {
            desktopKey = {}; // the portal's binding: the program holds nothing of its own there
            std::fprintf(stderr, "tovalin-dove: The desktop converts the clipboard on %s.\n",
                         trigger.empty()
                             ? Hotkey::describeCombination(app.FKey, app.Modifiers).c_str()
                             : trigger.c_str());
            if (Hotkey::Registration* registration = Hotkey::Registration::current())
                registration->setDesktopTrigger(trigger);
            messages.reach(StartNotices::HotkeyReach::Everywhere, QString::fromStdString(trigger));
        },
    });
    platform.setOpenPreferences([&app] { app._FilePreferences_Action(); });
    // Each part gets the services it works with. The tray's tooltip names the hot key as it
    // is registered.
    // In a Wayland session a registered key is the portal's request: the desktop's answer
    // (chooseHotkeys' events) says where it works.
    Hotkey::Registration registration(
        {&app, platform.hotkeys.get(), &alerts},
        [&messages](const std::string& combination, bool registered) {
            const QString name = QString::fromStdString(combination);
            setTrayToolTip(registered ? LocalizedNotice::kTrayToolTip(name)
                                      : LocalizedNotice::kTrayToolTipNoHotkey(name));
            if (!registered)
                messages.reach(StartNotices::HotkeyReach::Unavailable);
            else if (!Platform::isWaylandSession())
                messages.reach(StartNotices::HotkeyReach::Everywhere);
            WindowSetting::setRegistrationState(name, registered);
        });
    WindowSetting::setServices({&app, &alerts,
                                [&registration, &desktopKey] {
                                    desktopKey.saved = true;
                                    registration.deactivate();
                                    registration.activate();
                                },
                                [&desktopKey] { return desktopKey.holds; }});
    app.setAlerts(&alerts);
    // Where the display shows no fade, a notification after each conversion is the feedback.
    app.setNotifyByDefault(!display || !display->canFade());
    // SIGINT and SIGTERM: put the display back, then quit through the event loop.
    Platform::installTerminationHandler(quit);

    installApplicationIcon();
    MainMenuBar();
    _ApplicationAddMenuHandlers([&app] { return app._AppAbout_Action(); },
                                [&app] { return app._FilePreferences_Action(); });
    addMenuHandler(QStringLiteral("WriteVariationSequences"),
                   [&app] { return app._WriteVariationSequences_Action(); });
    addMenuHandler(QStringLiteral("ComposeEveryCopy"),
                   [&app] { return app._ComposeEveryCopy_Action(); });
    addMenuHandler(QStringLiteral("FileQuit"), [quit] {
        quit();
        return true;
    });
    installTrayIcon({
        [&cycle] { cycle.press(Hotkey::kConversionHotkeyID); },
        [&cycle] { cycle.undo(); },
        [&cycle] { return cycle.canUndo(); },
        [&app] { return app.NotifyAfterConversion; },
        [&app](bool on) { app.setNotifyAfterConversion(on); },
    });
    app.setOnOpened([&app, &messages](bool preferenceFileExisted) {
        messages.opened(
            preferenceFileExisted,
            QString::fromStdString(Hotkey::describeCombination(app.FKey, app.Modifiers)),
            QString::fromStdString(app.FKey));
    });

    QTimer::singleShot(0, &app, [&app, &messages] {
        app.Event_Open();
        awaitTray(app, messages);
    });
    const int status = app.exec();
    registration.deactivate();
    if (display)
        display->restore(); // never leave the display dimmed
    return status;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = CommandLine::parse(arguments);
    switch (command.action) {
    case CommandLine::Action::Help: {
        const CommandClient client(argc, argv);
        std::fputs(qPrintable(CommandLine::usage()), stdout);
        return 0;
    }
    case CommandLine::Action::Version:
        std::printf("%s %s\n", ProductInfo::kProgramName, ProductInfo::kVersion);
        return 0;
    case CommandLine::Action::Invalid: {
        const CommandClient client(argc, argv);
        std::fprintf(
            stderr, "tovalin-dove: %s\n%s\n", qPrintable(command.error()),
            qPrintable(LocalizedCommandLine::kTryHelp(QStringLiteral("tovalin-dove --help"))));
        return 2;
    }
    case CommandLine::Action::Convert:
    case CommandLine::Action::Undo: {
        const CommandClient client(argc, argv);
        QString message;
        // A conversion answers in this command's language, whichever the running copy speaks.
        const QString language = client.language.isEmpty() ? QStringLiteral("en") : client.language;
        const uint status = command.action == CommandLine::Action::Convert
                                ? SingleInstance::convertInRunning(language, &message)
                                : SingleInstance::undoInRunning(&message);
        if (!message.isEmpty())
            std::fprintf(stderr, "tovalin-dove: %s\n", qPrintable(message));
        return static_cast<int>(status);
    }
    case CommandLine::Action::ShowPreferences:
        return forwardToRunningCopy(argc, argv, "ShowPreferences",
                                    SingleInstance::WhenNotRunning::Start);
    case CommandLine::Action::Quit:
        return forwardToRunningCopy(argc, argv, "Quit", SingleInstance::WhenNotRunning::Fail);
    case CommandLine::Action::ComposeNames:
        return ComposeNamesCommand::run(argc, argv, command.pathsFrom);
    case CommandLine::Action::Background:
        return runProgram(argc, argv, true);
    case CommandLine::Action::Start:
        break;
    }
    return runProgram(argc, argv, false);
}
