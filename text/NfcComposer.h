#pragma once
// Protected NFC, NFC and NFKC the fast way: the vector scan copies settled text, the
// characters around the others are composed from tables, and ICU normalizes only what is
// left (see ComposeKernel.inc).

#include "text/IcuNormalizer.h"

#include <string>
#include <string_view>

namespace UnicodeNormalization {

// Writes the protected NFC form of the text into `out` (replacing what it held, keeping its
// memory). False, and nothing written, when ICU's data disagree with the scan's fixed
// settled set (another ICU version): the caller then takes the plain way.
bool composeProtectedNfc(std::string_view text, std::string& out);

// The same for NFC and NFKC; false for the other forms too.
bool composeForm(NormalForm form, std::string_view text, std::string& out);

} // namespace UnicodeNormalization
