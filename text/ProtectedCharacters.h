#pragma once
// The characters that protected NFC keeps exactly as they are: every code point whose NFC
// form differs from the code point itself. The regular-expression class below is the only
// definition; the lookup tables are derived from it at compile time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace UnicodeNormalization {

inline constexpr std::string_view kProtectedCharacterClass =
    R"([\x{0340}\x{0341}\x{0343}\x{0344}\x{0374}\x{037E}\x{0387}\x{0958}-\x{095F}\x{09DC}\x{09DD}\x{09DF}\x{0A33}\x{0A36}\x{0A59}-\x{0A5B}\x{0A5E}\x{0B5C}\x{0B5D}\x{0F43}\x{0F4D}\x{0F52}\x{0F57}\x{0F5C}\x{0F69}\x{0F73}\x{0F75}\x{0F76}\x{0F78}\x{0F81}\x{0F93}\x{0F9D}\x{0FA2}\x{0FA7}\x{0FAC}\x{0FB9}\x{1F71}\x{1F73}\x{1F75}\x{1F77}\x{1F79}\x{1F7B}\x{1F7D}\x{1FBB}\x{1FBE}\x{1FC9}\x{1FCB}\x{1FD3}\x{1FDB}\x{1FE3}\x{1FEB}\x{1FEE}\x{1FEF}\x{1FF9}\x{1FFB}\x{1FFD}\x{2000}\x{2001}\x{2126}\x{212A}\x{212B}\x{2329}\x{232A}\x{2ADC}\x{F900}-\x{FA0D}\x{FA10}\x{FA12}\x{FA15}-\x{FA1E}\x{FA20}\x{FA22}\x{FA25}\x{FA26}\x{FA2A}-\x{FA6D}\x{FA70}-\x{FAD9}\x{FB1D}\x{FB1F}\x{FB2A}-\x{FB36}\x{FB38}-\x{FB3C}\x{FB3E}\x{FB40}\x{FB41}\x{FB43}\x{FB44}\x{FB46}-\x{FB4E}\x{1D15E}-\x{1D164}\x{1D1BB}-\x{1D1C0}\x{2F800}-\x{2FA1D}])";

struct CodePointRange {
    char32_t first;
    char32_t last;
};

namespace detail {

constexpr char32_t parseHexEscape(std::string_view s, std::size_t& pos) {
    // Expects "\x{HHHH}" at pos; leaves pos after the closing brace.
    if (s.substr(pos, 3) != "\\x{")
        throw "malformed escape in the protected-character class";
    pos += 3;
    char32_t value = 0;
    while (s[pos] != '}') {
        const char c = s[pos++];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : throw "bad hex digit";
        value = value * 16 + static_cast<char32_t>(digit);
    }
    ++pos;
    return value;
}

template <typename Visit> constexpr void forEachRange(std::string_view s, Visit visit) {
    if (s.front() != '[' || s.back() != ']')
        throw "the protected-character class must be one bracketed class";
    std::size_t pos = 1;
    while (pos < s.size() - 1) {
        const char32_t first = parseHexEscape(s, pos);
        char32_t last = first;
        if (s[pos] == '-') {
            ++pos;
            last = parseHexEscape(s, pos);
        }
        visit(CodePointRange{first, last});
    }
}

constexpr std::size_t countRanges(std::string_view s) {
    std::size_t n = 0;
    forEachRange(s, [&](CodePointRange) { ++n; });
    return n;
}

} // namespace detail

inline constexpr auto kProtectedRanges = [] {
    std::array<CodePointRange, detail::countRanges(kProtectedCharacterClass)> ranges{};
    std::size_t i = 0;
    detail::forEachRange(kProtectedCharacterClass, [&](CodePointRange r) { ranges[i++] = r; });
    return ranges;
}();

inline constexpr std::size_t kProtectedCount = [] {
    std::size_t n = 0;
    for (auto r : kProtectedRanges)
        n += r.last - r.first + 1;
    return n;
}();

// Every protected code point lies below this bound, so one bit table covers them all.
inline constexpr char32_t kProtectedBound = 0x30000;

inline constexpr auto kProtectedBits = [] {
    std::array<std::uint64_t, kProtectedBound / 64> bits{};
    for (auto r : kProtectedRanges) {
        if (r.last >= kProtectedBound || r.first > r.last)
            throw "protected range out of the table's bound";
        for (char32_t c = r.first; c <= r.last; ++c)
            bits[c / 64] |= std::uint64_t{1} << (c % 64);
    }
    return bits;
}();

constexpr bool isProtected(char32_t c) {
    return c < kProtectedBound && (kProtectedBits[c / 64] >> (c % 64) & 1) != 0;
}

} // namespace UnicodeNormalization
