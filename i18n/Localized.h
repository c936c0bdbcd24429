#pragma once
// The alert and window texts, each looked up by its key with its English default.

#include <QString>

namespace Localized {

QString kFound_in_clipboard_text(const QString& language = {});
QString kExp_Combining_Character(const QString& language = {});
QString kExp_Emoji_Modifier(const QString& language = {});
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
// The sign shown after a conversion where the display cannot fade.
QString kConverted_to_NFC(const QString& language = {});

} // namespace Localized
