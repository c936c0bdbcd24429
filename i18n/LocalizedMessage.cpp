#include "i18n/LocalizedMessage.h"

#include "i18n/Localization.h"

#include <QtGlobal>

// Each key is spelled out in QT_TRANSLATE_NOOP so that lupdate finds it in this file.

namespace LocalizedMessage {
namespace {

QString text(const char* name, const char* english) {
    return Localization::lookup("LocalizedMessage", name, english);
}

QString unit(const QString& text) {
    return Localization::literal(text);
}

} // namespace

QString kHotkeyUnavailable(const QString& combination, const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kHotkeyUnavailable"),
                "Tovalin Dove cannot use the hot key %1.\n%2\n"
                "Choose another combination in Preferences.")
        .arg(unit(combination), reason);
}

QString kPortalShortcutFailed(const QString& combination, const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kPortalShortcutFailed"),
                "Tovalin Dove cannot use the hot key %1 through the desktop's global "
                "shortcuts.\n%2\nChoose another combination in Preferences, or bind the "
                "command %3 to a key in your desktop's keyboard settings.")
        .arg(unit(combination), reason, unit(convertCommand()));
}

QString kNoHotkeyService() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kNoHotkeyService"),
                "This desktop offers no way to register a global hot key.");
}

QString kConversionFailed(const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kConversionFailed"),
                "Tovalin Dove could not convert the clipboard: %1")
        .arg(reason);
}

QString kMissingSetting(const QString& file, const QString& setting) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kMissingSetting"),
                "The preference file %1 has no valid setting %2, so Tovalin Dove has not "
                "registered its hot key.\n\nOpen Preferences, check the settings and save "
                "them. Or quit Tovalin Dove and start it again while holding the Super key: "
                "that deletes the preference file and brings back the default settings.")
        .arg(unit(file), unit(QLatin1Char('"') + setting + QLatin1Char('"')));
}

QString kPreferenceFolderUnavailable(const QString& folder, const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kPreferenceFolderUnavailable"),
                "Tovalin Dove cannot create the folder %1 for its preference file: %2\n"
                "It uses the default settings for now.")
        .arg(unit(folder), reason);
}

QString kPreferenceFileUnreadable(const QString& file, const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kPreferenceFileUnreadable"),
                "Tovalin Dove cannot read its preference file %1: %2\n"
                "It uses the default settings for now.")
        .arg(unit(file), reason);
}

QString kSaveFailed(const QString& file, const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kSaveFailed"),
                "Tovalin Dove could not save the new settings to its preference file %1.\n"
                "%2\nThe new settings apply until Tovalin Dove quits.")
        .arg(unit(file), reason);
}

QString kWaylandShortcutHint() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kWaylandShortcutHint"),
                "This Wayland desktop offers no global shortcut portal, so Tovalin Dove sees "
                "its hot key only while one of its own windows or another X11 window is "
                "active.\n\nTo convert the clipboard from anywhere, add a custom shortcut in "
                "your desktop's keyboard settings that runs this command:\n\n%1\n\n"
                "This message is shown only once.")
        .arg(unit(convertCommand()));
}

QString kWaylandShortcutHintLine() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kWaylandShortcutHintLine"),
                "On this Wayland desktop, bind the command %1 to a key in the desktop's "
                "keyboard settings to convert from anywhere.")
        .arg(unit(convertCommand()));
}

QString kAutostartFolderUncreatable(const QString& folder) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kAutostartFolderUncreatable"),
                "Tovalin Dove could not create the folder %1.")
        .arg(unit(folder));
}

QString kAutostartUnwritable(const QString& file, const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kAutostartUnwritable"),
                "Tovalin Dove could not write %1: %2")
        .arg(unit(file), reason);
}

QString kAutostartUnremovable(const QString& file, const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kAutostartUnremovable"),
                "Tovalin Dove could not remove %1: %2")
        .arg(unit(file), reason);
}

QString kOpenPreferences() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kOpenPreferences"), "Open Preferences");
}

QString convertCommand() {
    return QStringLiteral("tovalin-dove --convert");
}

} // namespace LocalizedMessage
