/*
 * Gives each alert, window and tray text as a function that looks its own name up as a key in the
 * "Localized" context of the catalogues, with the English default written beside it. Every
 * function goes through text(), which hands key, default and language to Localization::lookup. An
 * empty language means the translators installed in the application; any other code means that
 * language's catalogue. Each text comes back with its %1-style places still open for the caller to
 * fill. Three defaults come from WarningTexts, the rest are written here.
 */
#include "i18n/Localized.h"

#include "i18n/Localization.h"
#include "i18n/WarningTexts.h"

#include <QtGlobal>

// Each key is spelled out in QT_TRANSLATE_NOOP so that lupdate finds it in this file.

namespace Localized {
namespace {

// "Localized" here has to match the context in every QT_TRANSLATE_NOOP below: lupdate files each
// key under the macro's context and lookup searches under this one, so a mismatch would leave
// every language on its English default. Example: for ("kSave", "Save", "ja"), lookup asks the
// Japanese catalogue; if it has no entry, or gives back the key "kSave" itself, the result is
// "Save".
QString text(const char* name, const char* english, const QString& language) {
    return Localization::lookup("Localized", name, english, language);
}

} // namespace

// Only the key belongs to this file; the English default is the WarningTexts constant, and a
// catalogue entry under the key still takes its place.
QString kFound_in_clipboard_text(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kFound_in_clipboard_text"),
                WarningTexts::kFoundInClipboardText, language);
}
QString kExp_Combining_Character(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kExp_Combining_Character"),
                WarningTexts::kCombiningCharacterDetected, language);
}
QString kExp_Emoji_Modifier(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kExp_Emoji_Modifier"),
                WarningTexts::kEmojiModifierDetected, language);
}
QString kHot_Key_Label(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kHot_Key_Label"), "Hot key:", language);
}
// The default is nothing but the two places, so a translation has to keep both %1 and %2: the text
// is returned unfilled, and a place left out loses what the caller puts there.
QString kModifier_Caption(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kModifier_Caption"), "%1 (%2)", language);
}
// %1 is left open for the caller's combination, so a translation must keep it or the combination
// drops out of the note.
QString kNote_Not_Registered(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kNote_Not_Registered"),
                "The hot key %1 could not be registered: another program may be using it. "
                "Choose another combination and Save.",
                language);
}
QString kClipboard_Left_Unchanged(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kClipboard_Left_Unchanged"),
                "The clipboard was left unchanged.", language);
}
QString kFound_At(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kFound_At"), "%1 (character %2)", language);
}
QString kFound_More(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kFound_More"), "\u2026 and %1 more", language);
}
// The text names the second button, so its wording should match kConvert_Anyway in the same
// language; the two are looked up under separate keys and nothing here ties them together.
QString kCaution_Choice(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kCaution_Choice"),
                "OK keeps the clipboard as it is. Convert Anyway writes the converted text, "
                "these characters included.",
                language);
}
QString kConvert_Anyway(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kConvert_Anyway"), "Convert Anyway", language);
}
QString kClipboard_Unreadable(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kClipboard_Unreadable"),
                "The text on the clipboard is not valid UTF-8, so it cannot be read without "
                "changing it. The clipboard was left as it was.",
                language);
}
QString kClipboard_Timed_Out(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kClipboard_Timed_Out"),
                "The application that holds the clipboard did not hand over its text within %1 "
                "seconds. The clipboard was left as it was.",
                language);
}
QString kSave(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kSave"), "Save", language);
}
QString kCancel(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kCancel"), "Cancel", language);
}
QString kWarning_Combining_Characters(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kWarning_Combining_Characters"),
                "Warn about leftover combining marks", language);
}
QString kTovalin_Dove_Preferences(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kTovalin_Dove_Preferences"),
                "Tovalin Dove - Preferences", language);
}
QString kWarning_Emoji_Modifiers(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kWarning_Emoji_Modifiers"),
                "Warn about emoji skin-tone modifiers", language);
}
QString kStart_at_login(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kStart_at_login"), "Start at login", language);
}
QString kWrite_Variation_Sequences(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kWrite_Variation_Sequences"),
                "Write Compatibility Ideographs as Variation Sequences", language);
}
QString kConverted_to_NFC(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kConverted_to_NFC"), "Converted to NFC", language);
}

QString kConvert_Now(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kConvert_Now"), "Convert the Clipboard Now",
                language);
}
QString kUndo_Last_Conversion(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kUndo_Last_Conversion"), "Undo Last Conversion",
                language);
}
QString kNotify_After_Conversion(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kNotify_After_Conversion"),
                "Notify after each conversion", language);
}
QString kCompose_Every_Copy(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kCompose_Every_Copy"), "Compose Every Copy",
                language);
}
QString kCompose_Every_Copy_Tip(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kCompose_Every_Copy_Tip"),
                "Converts each plain text to NFC right after it is copied. Rich text, images, "
                "files and passwords are left alone.",
                language);
}
// %1 is filled by the caller with a reason in English, so in a translated text this one place can
// stay English.
QString kCompose_Every_Copy_Unavailable(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kCompose_Every_Copy_Unavailable"),
                "Not available on this desktop: %1", language);
}
QString kNote_Missing_Setting(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kNote_Missing_Setting"),
                "The preference file has no valid setting %1; its default is shown. Save "
                "stores these settings and registers the hot key.",
                language);
}
QString kSet_By_KDE(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kSet_By_KDE"),
                "Set by KDE System Settings: %1 \u2014 change it in System Settings > Shortcuts",
                language);
}
QString kSet_By_Desktop(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kSet_By_Desktop"),
                "Set by the desktop: %1 \u2014 change it in the desktop's keyboard shortcut "
                "settings",
                language);
}
QString kCaution_No_Modifier(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kCaution_No_Modifier"),
                "With no modifier, %1 alone becomes the hot key and is taken from every "
                "program.",
                language);
}
// The keys keep the preference file's names for the modifiers (command, option), while the English
// defaults give the Linux key each stands for: command is Super, option is Alt.
QString kTip_command(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kTip_command"), "Super key", language);
}
QString kTip_option(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kTip_option"), "Alt key", language);
}
QString kTip_control(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kTip_control"), "Ctrl key", language);
}
QString kTip_shift(const QString& language) {
    return text(QT_TRANSLATE_NOOP("Localized", "kTip_shift"), "Shift key", language);
}

} // namespace Localized
