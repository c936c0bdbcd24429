#pragma once
// The alert and window texts, each looked up by its key with its English default.

#include <QString>

namespace Localized {

QString kFound_in_clipboard_text(const QString& language = {});
QString kExp_Combining_Character(const QString& language = {});
QString kExp_Emoji_Modifier(const QString& language = {});
// The rest of the caution alert: that the clipboard is unchanged; one character found (%1, the
// character and its code point) and its place (%2, counted in characters from 1); how many
// more were found (%1); what the two answers do; the second button.
QString kClipboard_Left_Unchanged(const QString& language = {});
QString kFound_At(const QString& language = {});
QString kFound_More(const QString& language = {});
QString kCaution_Choice(const QString& language = {});
QString kConvert_Anyway(const QString& language = {});
// Why a conversion left the clipboard alone; kClipboard_Timed_Out has %1 for the seconds.
QString kClipboard_Unreadable(const QString& language = {});
QString kClipboard_Timed_Out(const QString& language = {});
QString kSave(const QString& language = {});
QString kCancel(const QString& language = {});
QString kWarning_Combining_Characters(const QString& language = {});
QString kTovalin_Dove_Preferences(const QString& language = {});
QString kWarning_Emoji_Modifiers(const QString& language = {});
QString kStart_at_login(const QString& language = {});
QString kWrite_Variation_Sequences(const QString& language = {});
// The tray menu's items.
QString kConvert_Now(const QString& language = {});
QString kUndo_Last_Conversion(const QString& language = {});
QString kNotify_After_Conversion(const QString& language = {});
// The switch that composes each copy as it is made (settings window and tray menu), its
// tooltip, and the tooltip while it cannot work here (%1: why, in English).
QString kCompose_Every_Copy(const QString& language = {});
QString kCompose_Every_Copy_Tip(const QString& language = {});
QString kCompose_Every_Copy_Unavailable(const QString& language = {});
// Lines of the settings window: a setting that was missing from the preference file (%1,
// its key), and a combination without a modifier (%1, the key).
QString kNote_Missing_Setting(const QString& language = {});
QString kCaution_No_Modifier(const QString& language = {});
// The settings window's label before the hot key; a modifier box's caption (%1, the name the
// preference file stores; %2, the key it stands for); the line that names a combination (%1)
// that could not be registered.
QString kHot_Key_Label(const QString& language = {});
QString kModifier_Caption(const QString& language = {});
QString kNote_Not_Registered(const QString& language = {});
// Tooltips of the modifier boxes: the Linux name of each key.
QString kTip_command(const QString& language = {});
QString kTip_option(const QString& language = {});
QString kTip_control(const QString& language = {});
QString kTip_shift(const QString& language = {});
// The settings window's line where the desktop holds the hot key: %1, the key as the desktop
// names it; KDE Plasma's, and any other desktop's.
QString kSet_By_KDE(const QString& language = {});
QString kSet_By_Desktop(const QString& language = {});
// The sign shown after a conversion where the display cannot fade.
QString kConverted_to_NFC(const QString& language = {});

} // namespace Localized
