#pragma once
// Finds protected characters in UTF-8 text at memory speed: a vector pass looks only for
// the few lead bytes that can start one, and only those are decoded and looked up.

#include <cstddef>
#include <string_view>

namespace UnicodeNormalization {

struct ProtectedHit {
    std::size_t position; // byte offset, or std::string_view::npos when none is left
    std::size_t length;   // bytes of the protected character
};

ProtectedHit findProtected(std::string_view text, std::size_t from);

// True when some byte of the text is 0xCC or above, that is when the text holds a code
// point at or above U+0300. Text below that is already in NFC, whatever the form.
bool mayNeedNormalization(std::string_view text);

} // namespace UnicodeNormalization
