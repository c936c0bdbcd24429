#include "app/App.h"

#include "ProductInfo.h"
#include "hotkey/CopyWatcher.h"
#include "hotkey/Hotkey.h"
#include "i18n/Localization.h"
#include "i18n/LocalizedMessage.h"
#include "keys/Modifiers.h"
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
#include <QStringList>

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    // No application display name: Qt would append it to every window title that does not
    // end with it ("Tovalin Dove - Preferences — Tovalin Dove"). Each window names the product
    // in its own title instead. The application name is the windows' WM_CLASS, which the
    // desktop entry's StartupWMClass names; the desktop file name is the Wayland app id.
    setApplicationName(QString::fromUtf8(ProductInfo::kProgramName));
    setDesktopFileName(QString::fromUtf8(ProductInfo::kApplicationId));
    setApplicationVersion(QString::fromUtf8(ProductInfo::kVersion));
    setQuitOnLastWindowClosed(false);
}

App::~App() = default;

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

    // The folder and file are named after the program as built, not after the name it was
    // started by: a renamed or linked copy finds the same settings.
    Preferences::Initialize(QString::fromUtf8(ProductInfo::kFolderName));
    Preferences::PrefsClass& prefs = *Preferences::Prefs;
    // Super held while the program starts resets the stored settings.
    if (QGuiApplication::queryKeyboardModifiers() & Keys::spelling(Keys::Modifier::Command).qt)
        prefs.Remove();

    bool loaded = false;
    try {
        loaded = prefs.Load();
    } catch (const Preferences::PreferenceFileError& e) {
        tellUser(e.kind() == Preferences::PreferenceFileError::Kind::FolderUncreatable
                     ? LocalizedMessage::kPreferenceFolderUnavailable(e.path(), e.reason())
                     : LocalizedMessage::kPreferenceFileUnreadable(e.path(), e.reason()));
    }
    const bool fileExisted = !prefs.prefsFile().isEmpty() && QFileInfo::exists(prefs.prefsFile());
    if (!loaded)
        Preferences::storeDefaults(
            prefs); // in memory only: only Save in Preferences writes the file
    NotifyAfterConversion = Preferences::loadNotifyAfterConversion(prefs, mNotifyByDefault);

    // Settings the file lacks, or holds in a form the program cannot use (a list of modifiers
    // that is no text, or names one the program does not know, would become a key taken more
    // widely than asked): the open step stops there, names every one of them, and the hot key
    // stays unregistered until Preferences saves. That window opens with the stored settings
    // that are usable and the defaults for the others.
    const QStringList unusable = Preferences::unusableSettings(prefs);
    if (!unusable.isEmpty()) {
        try {
            Preferences::loadLiveSettings(prefs, *this);
            // NOLINTNEXTLINE(bugprone-empty-catch): nothing to undo
        } catch (const Preferences::PreferenceNotFoundException&) {
            // the settings before the missing one are copied, as far as they go
        }
        WindowSetting::openNextWith(Preferences::usableSettingsOrDefaults(prefs), unusable);
        if (mAlerts)
            mAlerts->showSettingsWarning(
                LocalizedMessage::kMissingSetting(prefs.prefsFile(), unusable).toStdString());
        return;
    }
    Preferences::loadLiveSettings(prefs, *this);
    variationSequencesAction()->setChecked(IsWritingVariationSequences);
    composeEveryCopyAction()->setChecked(IsComposingEveryCopy);
    Hotkey::followComposeEveryCopy();
    Hotkey::activate();
    if (mOnOpened)
        mOnOpened(fileExisted);
}

void App::setNotifyByDefault(bool on) {
    mNotifyByDefault = on;
}

void App::setOnOpened(std::function<void(bool)> onOpened) {
    mOnOpened = std::move(onOpened);
}

void App::setNotifyAfterConversion(bool on) {
    NotifyAfterConversion = on;
    Preferences::PrefsClass* prefs = Preferences::Prefs.get();
    if (!prefs)
        return; // before the open step: it reads the stored choice over this one
    prefs->Set(QLatin1String(Preferences::kNotifyAfterConversion), on);
    if (!prefs->Save())
        tellUser(LocalizedMessage::kSaveFailed(prefs->prefsFile(), prefs->lastSaveReason()));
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
        tellUser(LocalizedMessage::kSettingNotSaved(prefs->prefsFile(), prefs->lastSaveError()));
    return true;
}

bool App::_ComposeEveryCopy_Action() {
    IsComposingEveryCopy = composeEveryCopyAction()->isChecked();
    Hotkey::followComposeEveryCopy();
    Preferences::PrefsClass* prefs = Preferences::Prefs.get();
    if (!prefs)
        return true;
    Preferences::storeComposingEveryCopy(*prefs, IsComposingEveryCopy);
    // A failed write loses nothing now: the switch applies all the same.
    if (!prefs->Save())
        tellUser(LocalizedMessage::kSettingNotSaved(prefs->prefsFile(), prefs->lastSaveError()));
    return true;
}

void App::localizeAboutMenu() {
    // The product's name, as everywhere a person reads it (the About box, window titles).
    ::localizeAboutMenu(QString::fromUtf8(Localization::kProductName));
}
