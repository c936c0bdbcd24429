#include "app/App.h"

#include "hotkey/Hotkey.h"
#include "i18n/Localization.h"
#include "i18n/LocalizedMessage.h"
#include "platform/Alerts.h"
#include "prefs/LiveSettings.h"
#include "prefs/Preferences.h"
#include "ui/menus/AboutBox.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/TrayIcon.h"
#include "ui/settings/WindowEx.h"
#include "ui/settings/WindowSetting.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace {

// A stored value as it reads in the file (a string quoted, its control characters escaped).
QString asJson(const QVariant& value) {
    const QByteArray array =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    // No application display name: Qt would append it to every window title that does not
    // end with it ("Tovalin Dove - Preferences — Tovalin Dove"). Each window names the product
    // in its own title instead. The application name is the windows' WM_CLASS, which the
    // desktop entry's StartupWMClass names; the desktop file name is the Wayland app id.
    setApplicationName(QStringLiteral("tovalin-dove"));
    setDesktopFileName(QStringLiteral("org.tovalin.Dove"));
    setApplicationVersion(QStringLiteral(TOVALIN_VERSION));
    setQuitOnLastWindowClosed(false);
}

App::~App() = default;

QString App::executableName() {
    return QFileInfo(applicationFilePath()).fileName();
}

void App::setAlerts(Platform::Alerts* alerts) {
    mAlerts = alerts;
}

void App::tellUser(const QString& message) const {
    if (mAlerts)
        mAlerts->showError(message.toStdString());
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
        tellUser(e.kind() == Preferences::PreferenceFileError::Kind::FolderUncreatable
                     ? LocalizedMessage::kPreferenceFolderUnavailable(e.path(), e.reason())
                     : LocalizedMessage::kPreferenceFileUnreadable(e.path(), e.reason()));
    }
    if (!loaded)
        Preferences::storeDefaults(
            prefs); // in memory only: only Save in Preferences writes the file

    try {
        Preferences::loadLiveSettings(prefs, *this);
        variationSequencesAction()->setChecked(IsWritingVariationSequences);
    } catch (const Preferences::PreferenceNotFoundException& e) {
        // The open step stops here: the hot key stays unregistered until Preferences saves.
        tellUser(LocalizedMessage::kMissingSetting(prefs.prefsFile(), e.key()));
        return;
    }
    // A name outside F1..F20 would register key code 0, the A key, and take every "a" typed
    // anywhere: such a file is treated like one that lacks the setting.
    if (!Hotkey::isFunctionKeyName(FKey)) {
        tellUser(QStringLiteral("The preference file %1 has %2 as its setting \"FKey\", which "
                                "names no function key (F1 to F20), so Tovalin Dove has not "
                                "registered its hot key.\nOpen Preferences and save, or hold the "
                                "Super key while starting Tovalin Dove to reset the settings.")
                     .arg(prefs.prefsFile(), asJson(prefs.Get(QLatin1String(Preferences::kFKey)))));
        return;
    }
    Hotkey::activate();
}

// Reserved spelling (leading underscore, capital) kept: the name the program and its menus look up.
bool App::_AppAbout_Action() {
    showAboutBox();
    return true;
}

// Reserved spelling (leading underscore, capital) kept: the name the program and its menus look up.
bool App::_FilePreferences_Action() {
    WindowSetting* window = WindowSetting::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool App::_WriteVariationSequences_Action() {
    IsWritingVariationSequences = variationSequencesAction()->isChecked();
    Preferences::PrefsClass* prefs = Preferences::Prefs.get();
    if (!prefs)
        return true;
    Preferences::storeWritingVariationSequences(*prefs, IsWritingVariationSequences);
    // A failed write loses nothing now: the switch applies all the same.
    if (!prefs->Save())
        tellUser(QStringLiteral("Tovalin Dove could not save the setting to its preference "
                                "file.\n\nFile: %1\nReason: %2\n\nThe setting applies until "
                                "Tovalin Dove quits.")
                     .arg(prefs->prefsFile(), prefs->lastSaveError()));
    return true;
}

void App::localizeAboutMenu() {
    // The product's name, as everywhere a person reads it (the About box, window titles).
    ::localizeAboutMenu(QString::fromUtf8(Localization::kProductName));
}
