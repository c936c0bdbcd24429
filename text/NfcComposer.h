#pragma once
// Protected NFC the fast way: the vector scan copies settled text, short stretches around
// other characters are composed here, and ICU normalizes only what is left.

#include <optional>
#include <string>
#include <string_view>

namespace UnicodeNormalization {

// The protected NFC form of the text, or nothing when ICU's data disagree with the scan's
// fixed settled set (another ICU version): the caller then takes the plain way.
std::optional<std::string> composedProtectedNfc(std::string_view text);

} // namespace UnicodeNormalization
