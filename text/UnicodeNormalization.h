#pragma once
// Unicode normalization of UTF-8 text. The empty text stands for "no result".

#include <string>
#include <string_view>

namespace UnicodeNormalization {

// NFC, except that every protected character (see ProtectedCharacters.h) stays exactly as
// it was, and nothing composes with it or is reordered across it.
std::string NFC_Safety(std::string_view text);
// The same, written into `out`, whose memory is used again: for texts that come in pieces.
void NFC_Safety(std::string_view text, std::string& out);

std::string NFC(std::string_view text);

// The form named by one of the names in IcuNormalizer.h (kNormalForms), compared exactly; any
// other name gives the empty text.
std::string Form(std::string_view form, std::string_view text);
void Form(std::string_view form, std::string_view text, std::string& out);

// A fresh random UUID: 36 characters, upper-case hexadecimal, 8-4-4-4-12.
std::string GetUUID();

} // namespace UnicodeNormalization
