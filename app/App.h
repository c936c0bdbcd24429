#pragma once
// The application object: holds the live settings and runs the open step once the event
// loop has started.

#include "prefs/LiveSettings.h"

#include <QApplication>
#include <QString>
#include <functional>

namespace Platform {
class Alerts;
}

class App : public QApplication, public LiveSettings {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // The single application object.
    static App* instance() { return static_cast<App*>(QCoreApplication::instance()); }

    // Where the open step reports a preference file it cannot use; none: it says nothing.
    void setAlerts(Platform::Alerts* alerts);
    // The tray's "Notify after each conversion" where the user has not chosen: on where the
    // display cannot show the fade. Set before the open step.
    void setNotifyByDefault(bool on);
    // Runs at the end of an open step that registered the hot key, with whether the preference
    // file existed when the program started.
    void setOnOpened(std::function<void(bool preferenceFileExisted)> onOpened);
    // The tray's switch: the live setting, stored in the preference file at once.
    void setNotifyAfterConversion(bool on);

    // The open step: preference store, reset key, settings, hot key.
    void Event_Open();
    // The About and Preferences menu commands.
    bool _AppAbout_Action();
    bool _FilePreferences_Action();
    // The tray menu's variation-sequence switch: takes its new state, stores and saves it.
    bool _WriteVariationSequences_Action();
    // The tray menu's Compose Every Copy: takes its new state, follows it, stores and saves it.
    bool _ComposeEveryCopy_Action();
    void localizeAboutMenu();

private:
    void tellUser(const QString& message) const;

    Platform::Alerts* mAlerts = nullptr;
    bool mNotifyByDefault = false;
    std::function<void(bool)> mOnOpened;
};
