#include "app/App.h"

#include "hotkey/Hotkey.h"
#include "platform/Alerts.h"
#include "prefs/Preferences.h"
#include "ui/menus/AboutBox.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/settings/WindowEx.h"
#include "ui/settings/WindowSetting.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

void storeDefaults(Preferences::PrefsClass& prefs) {
    prefs.Set("IsWarningCombiningCharacters", true);
    prefs.Set("IsWarningEmojiModifiers", true);
    prefs.Set("FKey", QStringLiteral("F14"));
    prefs.Set("Modifiers", QStringLiteral("command"));
}

std::vector<std::string> splitModifiers(const QString& joined) {
    std::vector<std::string> names;
    for (const QString& name : joined.split(','))
        names.push_back(name.toStdString()); // no trimming: " shift" is not "shift"
    return names;
}

void tellUser(const QString& message) {
    if (Platform::Alerts* alerts = Hotkey::services().alerts)
        alerts->showError(message.toStdString());
}

} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationDisplayName(QStringLiteral("Tovalin Dove"));
    setApplicationVersion(QStringLiteral("4.2.0"));
    setQuitOnLastWindowClosed(false);
}

App::~App() = default;

QString App::executableName() {
    return QFileInfo(applicationFilePath()).fileName();
}

void App::Event_Open() {
    WindowEx::DisableAutoTabbing();
    localizeAboutMenu();

    Preferences::Initialize(executableName());
    Preferences::PrefsClass& prefs = *Preferences::Prefs;
    // Super held while the program starts resets the stored settings.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::MetaModifier)
        prefs.Remove();

    bool loaded = false;
    try {
        loaded = prefs.Load();
    } catch (const Preferences::PreferenceFileError& e) {
        tellUser(QString::fromUtf8(e.what()) +
                 QStringLiteral("\nTovalin Dove uses its default settings for now."));
    }
    if (!loaded)
        storeDefaults(prefs); // in memory only: only Save in Preferences writes the file

    try {
        IsWarningCombiningCharacters = prefs.Get("IsWarningCombiningCharacters").toBool();
        IsWarningEmojiModifiers = prefs.Get("IsWarningEmojiModifiers").toBool();
        FKey = prefs.Get("FKey").toString().toStdString();
        Modifiers = splitModifiers(prefs.Get("Modifiers").toString());
    } catch (const Preferences::PreferenceNotFoundException& e) {
        // The open step stops here: the hot key stays unregistered until Preferences saves.
        tellUser(QStringLiteral("The preference file %1 has no setting \"%2\", so Tovalin Dove "
                                "has not registered its hot key.\nOpen Preferences and save, or "
                                "hold the Super key while starting Tovalin Dove to reset the "
                                "settings.")
                     .arg(prefs.prefsFile(), e.key()));
        return;
    }
    Hotkey::activate();
}

bool App::_AppAbout_Action() {
    showAboutBox();
    return true;
}

bool App::_FilePreferences_Action() {
    WindowSetting* window = WindowSetting::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void App::localizeAboutMenu() {
    ::localizeAboutMenu(executableName());
}
