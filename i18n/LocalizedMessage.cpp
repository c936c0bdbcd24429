/*
 * Builds each message the program shows by looking up its English sentence under the context
 * "LocalizedMessage" and filling its %n markers with QString::arg(). File paths, folders, key
 * combinations, commands and configuration lines pass through unit() before they go in. Reasons,
 * advice and shortcut names go in as they are. text() passes no language, so every message takes
 * lookup's default. Nothing here keeps state, and convertCommand() is the one public function
 * built without a lookup.
 */
#include "i18n/LocalizedMessage.h"

#include "ProductInfo.h"
#include "i18n/Localization.h"

#include <QStringList>
#include <QtGlobal>

// Each key is spelled out in QT_TRANSLATE_NOOP so that lupdate finds it in this file.

namespace LocalizedMessage {
namespace {

// The key from QT_TRANSLATE_NOOP arrives as a plain string such as "kNoHotkeyService". Its context
// in the macro must match the "LocalizedMessage" passed to lookup here.
QString text(const char* name, const char* english) {
    return Localization::lookup("LocalizedMessage", name, english);
}

// A short name for Localization::literal(), applied to each value separately so that two values in
// one message stay two units.
QString unit(const QString& text) {
    return Localization::literal(text);
}

} // namespace

// The multi-argument arg() fills %1 and %2 in one pass. A "%2" inside the combination is therefore
// not replaced by `reason` afterwards, as it would be if two single arg() calls were chained.
QString kHotkeyUnavailable(const QString& combination, const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kHotkeyUnavailable"),
                "Tovalin Dove cannot use the hot key %1.\n%2\n"
                "Choose another combination in Preferences.")
        .arg(unit(combination), reason);
}

QString kNoHotkeyService() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kNoHotkeyService"),
                "This desktop offers no way to register a global hot key.");
}

// Each setting is quoted and wrapped on its own, then joined with ", ". For example, settings {a,
// b} become "a", "b": two separate units with a plain separator between them. An empty list leaves
// %2 empty.
QString kMissingSetting(const QString& file, const QStringList& settings) {
    QStringList named;
    for (const QString& setting : settings)
        named << unit(QLatin1Char('"') + setting + QLatin1Char('"'));
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kMissingSetting"),
                "The preference file %1 has no valid setting %2, so Tovalin Dove has not "
                "registered its hot key.\n\nOpen Preferences, check the settings and save "
                "them. Or quit Tovalin Dove and start it again while holding the Super key: "
                "that deletes the preference file and brings back the default settings.")
        .arg(unit(file), named.join(QStringLiteral(", ")));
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

QString kSettingNotSaved(const QString& file, const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kSettingNotSaved"),
                "Tovalin Dove could not save the setting to its preference file %1.\n"
                "%2\nThe setting applies until Tovalin Dove quits.")
        .arg(unit(file), reason);
}

QString kWaylandNoShortcuts() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kWaylandNoShortcuts"),
                "This Wayland desktop offers no global shortcuts.");
}

// Both arguments go in as they are: `reason` opens the text and `advice` stands as its own
// paragraph. Any unit that `advice` needs must be made before it is passed in.
QString kWaylandShortcutHint(const QString& reason, const QString& advice) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kWaylandShortcutHint"),
                "%1 So Tovalin Dove sees its hot key only while one of its own windows or "
                "another X11 window is active.\n\n%2\n\nThis message is shown only once.")
        .arg(reason, advice);
}

QString kShortcutAdviceGeneric(const QString& keys, const QString& command) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kShortcutAdviceGeneric"),
                "To convert the clipboard from anywhere, add a custom shortcut in your "
                "desktop's keyboard settings that runs this command, with the key %1:\n\n%2")
        .arg(unit(keys), unit(command));
}

QString kShortcutAdviceKde(const QString& keys, const QString& command) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kShortcutAdviceKde"),
                "To convert the clipboard from anywhere, open System Settings, Shortcuts, "
                "choose Add New, Command or Script, enter this command and give it the key "
                "%1:\n\n%2")
        .arg(unit(keys), unit(command));
}

QString kShortcutAdviceGnome(const QString& keys, const QString& command) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kShortcutAdviceGnome"),
                "To convert the clipboard from anywhere, open Settings, Keyboard, View and "
                "Customize Shortcuts, Custom Shortcuts, and add one with this command and the "
                "key %1:\n\n%2")
        .arg(unit(keys), unit(command));
}

// arg() fills markers by number, not by their place in the sentence. `keys` goes to %1, `line` to
// %2, the configuration path to %3 and the reload command to %4, even though %3 and %4 appear
// before %2. The path and the command are fixed strings here and are not translated.
QString kShortcutAdviceSway(const QString& keys, const QString& line) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kShortcutAdviceSway"),
                "To convert the clipboard from anywhere with %1, add this line to your sway "
                "configuration (%3) and reload it (%4):\n\n%2")
        .arg(unit(keys), unit(line), unit(QStringLiteral("~/.config/sway/config")),
             unit(QStringLiteral("swaymsg reload")));
}

// Uses the same numbering as kShortcutAdviceSway but has no %4, since this sentence asks for no
// reload.
QString kShortcutAdviceSwayBound(const QString& keys, const QString& line) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kShortcutAdviceSwayBound"),
                "%1 now converts the clipboard from anywhere: Tovalin Dove has bound it in the "
                "running sway. To keep it after sway restarts, add this line to your sway "
                "configuration (%3):\n\n%2")
        .arg(unit(keys), unit(line), unit(QStringLiteral("~/.config/sway/config")));
}

// `reason` and `name` go in as they are. `name` is placed between the sentence's own quotation
// marks.
QString kGnomeShortcutOffer(const QString& reason, const QString& keys, const QString& command,
                            const QString& name) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kGnomeShortcutOffer"),
                "%1 So Tovalin Dove sees its hot key only while one of its own windows or "
                "another X11 window is active.\n\nTovalin Dove can add a custom shortcut to "
                "GNOME's keyboard settings for you: %2 will then run this command from "
                "anywhere:\n\n%3\n\nYou can change or remove it any time in Settings, "
                "Keyboard, View and Customize Shortcuts, Custom Shortcuts (\"%4\").")
        .arg(reason, unit(keys), unit(command), name);
}

// The "&" marks the button's mnemonic letter, as it does in kCopyToClipboard and kNotNow. A
// translation places one "&" before its own letter.
QString kAddShortcut() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kAddShortcut"), "&Add Shortcut");
}

QString kCopyToClipboard() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kCopyToClipboard"), "&Copy to Clipboard");
}

QString kNotNow() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kNotNow"), "&Not Now");
}

QString kGnomeShortcutAdded(const QString& keys) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kGnomeShortcutAdded"),
                "%1 now converts the clipboard from anywhere.")
        .arg(unit(keys));
}

QString kGnomeShortcutFailed(const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kGnomeShortcutFailed"),
                "The shortcut could not be added: %1")
        .arg(reason);
}

QString kDesktopHoldsGnome(const QString& keys, const QString& name) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kDesktopHoldsGnome"),
                "GNOME converts the clipboard on %1: its custom shortcut \"%2\".")
        .arg(unit(keys), name);
}

QString kDesktopHoldsSway(const QString& keys, const QString& line) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kDesktopHoldsSway"),
                "sway converts the clipboard on %1: %2")
        .arg(unit(keys), unit(line));
}

// Only `keys` becomes a unit. `reason` goes in as it is, inside the parentheses.
QString kDesktopRefused(const QString& keys, const QString& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kDesktopRefused"),
                "The desktop did not take %1 (%2), so the key converts only while an X11 "
                "window is active.")
        .arg(unit(keys), reason);
}

// Takes no arguments: its one value is convertCommand(), wrapped as a single unit so the whole
// command stays together.
QString kWaylandShortcutHintLine() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kWaylandShortcutHintLine"),
                "On this Wayland desktop, bind the command %1 to a key in the desktop's "
                "keyboard settings to convert from anywhere.")
        .arg(unit(convertCommand()));
}

// The three autostart messages wrap the folder or file as a unit and pass the reason in as it is.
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

QString kReadManual(const QString& command) {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kReadManual"),
                "No viewer for manual pages is set up on this desktop. Read the manual in a "
                "terminal with: %1")
        .arg(command);
}
QString kOpenPreferences() {
    return text(QT_TRANSLATE_NOOP("LocalizedMessage", "kOpenPreferences"), "Open Preferences");
}

// ProductInfo::kProgramName is read as UTF-8. LocalizedNotice's kFirstRunKeyOnlyInX11Windows
// builds the same string for itself.
QString convertCommand() {
    return QString::fromUtf8(ProductInfo::kProgramName) + QStringLiteral(" --convert");
}

} // namespace LocalizedMessage
