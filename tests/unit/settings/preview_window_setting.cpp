// Shows the settings window over fake services, to look at it: in the user's language
// (LANGUAGE=ja for Japanese), or with --long, with long texts in place of the translations.
// Nothing is saved: the preference store has no file. Quits after --quit-after milliseconds.

#include "i18n/Localization.h"
#include "prefs/LiveSettings.h"
#include "prefs/Preferences.h"
#include "tests/fakes/FakePlatform.h"
#include "ui/settings/WindowSetting.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

namespace {

class LongTexts : public QTranslator {
public:
    QString translate(const char* context, const char* key, const char*, int) const override {
        if (QLatin1String(context) != "Localized")
            return {};
        const QLatin1String k(key);
        if (k == "kSave")
            return "Save these settings now";
        if (k == "kCancel")
            return "Cancel and forget the changes";
        if (k == "kWarning_Combining_Characters")
            return "Warn me about combining characters left over in the clipboard text";
        if (k == "kWarning_Emoji_Modifiers")
            return "Warn me about emoji skin-tone modifiers in the text";
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"long", "Long texts instead of the translations."});
    parser.addOption({"quit-after", "Quit after this many milliseconds.", "ms"});
    parser.process(app);

    LongTexts longTexts;
    if (parser.isSet("long"))
        QCoreApplication::installTranslator(&longTexts);
    else
        Localization::installTranslations();

    LiveSettings live{true, false, "F14", {"command", "shift"}};
    Fakes::Alerts alerts;
    alerts.echo = true;
    WindowSetting::setServices({&live, &alerts, {}}); // Save registers nothing here
    Preferences::Initialize("tovalin-dove-preview");

    WindowSetting* w = WindowSetting::instance();
    w->raise();
    w->activateWindow();
    if (parser.isSet("quit-after"))
        QTimer::singleShot(parser.value("quit-after").toInt(), &app, &QCoreApplication::quit);
    app.setQuitOnLastWindowClosed(true);
    return app.exec();
}
