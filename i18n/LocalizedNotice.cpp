/*
 * Produces the short notices about a conversion's outcome, the tray tool tips and the first-run
 * texts. Each is looked up under the context "LocalizedNotice" with its English default, in
 * lookup's default language. Key combinations, function keys and commands go in through unit().
 * The counting notices come back with %1 still open for the caller, and kCopyLeftForWarnings
 * chooses among three keys according to its two flags.
 */
#include "i18n/LocalizedNotice.h"

#include "ProductInfo.h"
#include "i18n/Localization.h"

#include <QtGlobal>

// Each key is spelled out in QT_TRANSLATE_NOOP so that lupdate finds it in this file.

namespace LocalizedNotice {
namespace {

QString text(const char* name, const char* english) {
    return Localization::lookup("LocalizedNotice", name, english);
}

QString unit(const QString& text) {
    return Localization::literal(text);
}

// Program name plus " --preferences". kFirstRunPreferencesNoTray and kNoTrayHint both use it, so
// both show the same command.
QString preferencesCommand() {
    return QString::fromUtf8(ProductInfo::kProgramName) + QStringLiteral(" --preferences");
}

} // namespace

QString kNoText() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kNoText"),
                "Nothing to convert: the clipboard holds no text");
}
// Both flags set selects kCopyLeftForBoth, and emoji alone selects kCopyLeftForEmoji. Every other
// case, including both flags false, gets kCopyLeftForCombining. The function's own name is not a
// key: three separate keys are looked up.
QString kCopyLeftForWarnings(bool combining, bool emoji) {
    if (combining && emoji)
        return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kCopyLeftForBoth"),
                    "Copy left as it is: it would still hold combining marks and emoji "
                    "skin-tone modifiers");
    if (emoji)
        return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kCopyLeftForEmoji"),
                    "Copy left as it is: it would still hold emoji skin-tone modifiers");
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kCopyLeftForCombining"),
                "Copy left as it is: it would still hold combining marks");
}
QString kUnchanged() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kUnchanged"), "Already NFC: nothing changed");
}
QString kUndone() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kUndone"),
                "Conversion undone: the text is back as it was");
}
QString kNothingToUndo() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kNothingToUndo"), "Nothing to undo");
}
// kComposedOne and kComposedMany are two keys, and kComposedMany returns with %1 unfilled for the
// caller's arg(). Neither takes a count, so nothing here chooses between them.
QString kComposedOne() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kComposedOne"), "1 character composed");
}
QString kComposedMany() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kComposedMany"), "%1 characters composed");
}
QString kNormalized() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kNormalized"),
                "Combining marks put in their standard order");
}
// Split the same way as the composed pair: kProtectedMany leaves %1 for the caller.
QString kProtectedOne() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kProtectedOne"),
                "1 protected character kept");
}
QString kProtectedMany() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kProtectedMany"),
                "%1 protected characters kept");
}

QString kTrayToolTip(const QString& combination) {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kTrayToolTip"),
                "Tovalin Dove: %1 converts the clipboard")
        .arg(combination);
}
QString kTrayToolTipNoHotkey(const QString& combination) {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kTrayToolTipNoHotkey"),
                "Tovalin Dove: the hot key %1 is not available")
        .arg(combination);
}

QString kFirstRunSummary() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kFirstRunSummary"),
                "Tovalin Dove is running");
}
QString kFirstRunKeyWorks(const QString& combination) {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kFirstRunKeyWorks"),
                "Copy some text and press %1 to convert it to NFC.")
        .arg(unit(combination));
}
// %2 is the convert command, built here from ProductInfo::kProgramName and wrapped as one unit,
// like the combination in %1.
QString kFirstRunKeyOnlyInX11Windows(const QString& combination) {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kFirstRunKeyOnlyInX11Windows"),
                "This desktop has no shortcut for %1 yet, so the key converts copied text to "
                "NFC only while an X11 window is active; the command %2 converts it from "
                "anywhere.")
        .arg(unit(combination),
             unit(QString::fromUtf8(ProductInfo::kProgramName) + QStringLiteral(" --convert")));
}
QString kFirstRunKeyUnavailable(const QString& combination) {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kFirstRunKeyUnavailable"),
                "The hot key %1 is not available on this desktop.")
        .arg(unit(combination));
}
QString kFirstRunPreferencesTray(const QString& functionKey) {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kFirstRunPreferencesTray"),
                "The hot key and the warnings are in Preferences, in the menu of the tray icon: "
                "if your keyboard has no %1 key, choose another key there.")
        .arg(unit(functionKey));
}
// %2 comes before %1 in the sentence, yet arg() still fills %1 with the function key and %2 with
// the preferences command. A translation may therefore order them freely.
QString kFirstRunPreferencesNoTray(const QString& functionKey) {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kFirstRunPreferencesNoTray"),
                "The hot key and the warnings are in Preferences: start Tovalin Dove again, or "
                "run %2. If your keyboard has no %1 key, choose another key there.")
        .arg(unit(functionKey), unit(preferencesCommand()));
}

// Uses the same preferencesCommand() as kFirstRunPreferencesNoTray. The "\n\n" pairs split the
// text into three paragraphs.
QString kNoTrayHint() {
    return text(QT_TRANSLATE_NOOP("LocalizedNotice", "kNoTrayHint"),
                "This desktop shows no tray icons, so Tovalin Dove has no icon to click.\n\n"
                "To open Preferences, start Tovalin Dove again from your applications, or run "
                "the command %1.\n\nThis message is shown only once.")
        .arg(unit(preferencesCommand()));
}

} // namespace LocalizedNotice
