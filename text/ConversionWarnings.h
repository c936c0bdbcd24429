#pragma once
// What a conversion warns about after normalizing (the texts are in i18n/WarningTexts.h).

#include <string_view>

namespace ConversionWarnings {

// Any combining mark (general category Mn, Mc or Me).
inline constexpr std::string_view kCombiningPattern = R"(\p{M})";
// The five emoji skin-tone modifiers.
inline constexpr std::string_view kEmojiModifierPattern = R"([\x{1F3FB}-\x{1F3FF}])";

} // namespace ConversionWarnings
