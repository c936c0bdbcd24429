#pragma once
// What a conversion warns about after normalizing, with the English texts of the warning.

#include <string_view>

namespace ConversionWarnings {

// Any combining mark (general category Mn, Mc or Me).
inline constexpr std::string_view kCombiningPattern = R"(\p{M})";
// The five emoji skin-tone modifiers.
inline constexpr std::string_view kEmojiModifierPattern = R"([\x{1F3FB}-\x{1F3FF}])";

inline constexpr const char* kFoundInClipboardText =
    "Warning from Tovalin\nFound in clipboard text.";
inline constexpr const char* kCombiningCharacterDetected = "\u2022 Combining Character detected.";
inline constexpr const char* kEmojiModifierDetected = "\u2022 Emoji Modifier detected.";

} // namespace ConversionWarnings
