#pragma once
// The one answer to "what is left after the conversion that deserves a warning?": combining
// marks (general category M) and the five emoji skin-tone modifiers, as ICU's Unicode data
// gives them, the same data the normalization runs on. The program's warnings (through
// RegEx_MBS, see WarningScans.h) and tovalin-nfc --check both ask here.

#include <cstddef>
#include <string_view>

namespace LeftoverMarks {

bool isCombiningMark(char32_t c);
bool isSkinToneModifier(char32_t c);

// The offset of the first combining mark (skin-tone modifier) at or after `from` in valid
// UTF-8, or text.size(). Linear in the length of the text.
std::size_t nextCombiningMark(std::string_view text, std::size_t from);
std::size_t nextSkinToneModifier(std::string_view text, std::size_t from);

} // namespace LeftoverMarks
