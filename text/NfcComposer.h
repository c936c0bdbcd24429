#pragma once
// Protected NFC, NFC and NFKC the fast way: the vector scan copies settled text, the
// characters around the others are composed from tables, and ICU normalizes only what is
// left (see ComposeKernel.inc).

#include "text/IcuNormalizer.h"

#include <optional>
#include <string>
#include <string_view>

namespace UnicodeNormalization {

// The protected NFC form of the text, or nothing when ICU's data disagree with the scan's
// fixed settled set (another ICU version): the caller then takes the plain way.
std::optional<std::string> composedProtectedNfc(std::string_view text);

// The same for NFC and NFKC; nothing for the other forms too.
std::optional<std::string> composedForm(NormalForm form, std::string_view text);

} // namespace UnicodeNormalization
