#pragma once
// The English texts of the conversion warnings: the defaults of the Localized alert texts.

namespace WarningTexts {

inline constexpr const char* kFoundInClipboardText =
    "Warning from Tovalin\nFound in clipboard text.";
inline constexpr const char* kCombiningCharacterDetected = "\u2022 Combining Character detected.";
inline constexpr const char* kEmojiModifierDetected = "\u2022 Emoji Modifier detected.";

} // namespace WarningTexts
