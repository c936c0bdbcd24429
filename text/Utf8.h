#pragma once
// Small UTF-8 helpers shared by the text core. Ill-formed input never reads out of bounds:
// a byte that does not start a well-formed sequence decodes as itself with length 1 and
// `valid` false.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Utf8 {

struct Decoded {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

constexpr bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

constexpr Decoded decodeAt(std::string_view s, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const unsigned char b0 = byte(0);
    const Decoded invalid{b0, 1, false};
    if (b0 < 0x80)
        return {b0, 1, true};
    std::size_t len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return invalid;
    }
    if (pos + len > s.size())
        return invalid;
    for (std::size_t i = 1; i < len; ++i) {
        if (!isContinuation(byte(i)))
            return invalid;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return invalid;
    return {c, len, true};
}

// The UTF-8 encoder of the text core: writes the form of a code point (one to four bytes)
// at `to` and returns the position after it. Code points above U+10FFFF and surrogates are
// the caller's to rule out.
template <typename Byte> constexpr Byte* write(char32_t c, Byte* to) {
    if (c < 0x80) {
        *to++ = static_cast<Byte>(c);
    } else if (c < 0x800) {
        *to++ = static_cast<Byte>(0xC0 | (c >> 6));
        *to++ = static_cast<Byte>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *to++ = static_cast<Byte>(0xE0 | (c >> 12));
        *to++ = static_cast<Byte>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<Byte>(0x80 | (c & 0x3F));
    } else {
        *to++ = static_cast<Byte>(0xF0 | (c >> 18));
        *to++ = static_cast<Byte>(0x80 | ((c >> 12) & 0x3F));
        *to++ = static_cast<Byte>(0x80 | ((c >> 6) & 0x3F));
        *to++ = static_cast<Byte>(0x80 | (c & 0x3F));
    }
    return to;
}

struct Encoded {
    std::array<unsigned char, 4> bytes;
    std::size_t length;
};

// The UTF-8 form of a code point as a value, for tables built at compile time.
constexpr Encoded encode(char32_t c) {
    Encoded e{};
    e.length = static_cast<std::size_t>(write(c, e.bytes.data()) - e.bytes.data());
    return e;
}

// Appends the UTF-8 form of a code point.
inline void append(std::string& s, char32_t c) {
    char bytes[4];
    s.append(bytes, static_cast<std::size_t>(write(c, bytes) - bytes));
}

// Byte offset of the first ill-formed sequence, or nothing when the whole text is UTF-8.
std::optional<std::size_t> firstInvalid(std::string_view s);

// Latin-1 (ISO 8859-1) bytes as UTF-8: each byte is the code point of the same value.
std::string fromLatin1(std::string_view bytes);

// Number of code points in a well-formed text (bytes that are not continuation bytes).
std::size_t countCodePoints(std::string_view s);

// Byte offset of the code point with the given index; the text's size when it has fewer.
std::size_t byteOffsetOfCodePoint(std::string_view s, std::size_t index);

} // namespace Utf8
