#pragma once
// What the composer (ComposeKernel.inc) knows of the characters, for one of its three forms:
// protected NFC, NFC and NFKC. Built once from ICU's own data; the composer uses nothing else.

#include "text/ProtectedCharacters.h"
#include "text/Utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unicode/normalizer2.h>
#include <vector>

namespace UnicodeNormalization::compose {

enum class Form : unsigned char { kProtectedNfc, kNfc, kNfkc };

// One 16-bit entry per code point below U+10000 (more are worked out when asked for).
// Bits 0..7: the canonical combining class of a mark; for a starter, the combining class of
// the last character of its canonical decomposition (0 without one).
// Bits 8..10: the kind. Bit 11: a normalization boundary lies before the character.
using Entry = std::uint16_t;

enum Kind : Entry {
    // Combining class 0, stays as it is, a boundary before it: nothing before it combines
    // with it, and it may take marks as a starter. The vector scan passes over such
    // characters only.
    kSettled = 0 << 8,
    // Combining class 0, no decomposition, no boundary before: it may combine with the
    // starter right before it (Hangul vowels and trailing consonants, a few vowel signs).
    kJoining = 1 << 8,
    // Combining class above 0, no decomposition.
    kMark = 2 << 8,
    // A protected character of protected NFC: copied as it is, a barrier for everything.
    kProtected = 3 << 8,
    // Anything else: ICU normalizes the stretch around it.
    kOther = 4 << 8,
};
inline constexpr Entry kKindMask = 7 << 8;
inline constexpr Entry kBoundaryBefore = 1 << 11;

constexpr unsigned kindOf(Entry e) {
    return e & kKindMask;
}
constexpr unsigned classOf(Entry e) {
    return e & 0xFF;
}

class CompositionData {
public:
    explicit CompositionData(Form form);

    Form form() const { return form_; }
    // The vector scan for this form passes over settled characters only (checked against ICU's
    // data when built; false with another ICU whose data disagree).
    bool usable() const { return usable_; }

    Entry entry(char32_t c) const { return c < 0x10000 ? entries_[c] : supplementaryEntry(c); }

    // The primary composite of a and b, or a negative value when there is none.
    std::int32_t compose(char32_t a, char32_t b) const {
        if (b - 0x1161 < 21 && a - 0x1100 < 19) // Hangul, by arithmetic
            return static_cast<std::int32_t>(0xAC00 + ((a - 0x1100) * 21 + (b - 0x1161)) * 28);
        if (b - 0x11A8 < 27 && a - 0xAC00 < 11172 && (a - 0xAC00) % 28 == 0)
            return static_cast<std::int32_t>(a + (b - 0x11A7));
        if (b - 0x3099 < 2 && a - 0x3040 < 0xC0) { // kana and the two voicing marks
            const std::uint16_t k = kana_[b - 0x3099][a - 0x3040];
            return k != 0 ? k : -1;
        }
        return lookUpPair(a, b);
    }

    // The voiced or semi-voiced kana of a kana (U+3040..U+30FF) and the voicing mark
    // U+3099 or U+309A (`mark` 0 or 1), or 0 when they do not compose.
    std::uint16_t voiced(char32_t kana, unsigned mark) const { return kana_[mark][kana - 0x3040]; }

    // The composite of an ASCII letter and a mark U+0300..U+036F, or 0 when they do not
    // compose.
    std::uint16_t accented(unsigned char letter, char32_t mark) const {
        return latin_[letter][mark - 0x300];
    }

    // ICU's normalizer of this form, for the stretches the composer leaves to it.
    const icu::Normalizer2& normalizer() const { return *normalizer_; }

private:
    static constexpr unsigned kPairBits = 12;

    Entry supplementaryEntry(char32_t c) const;

    std::int32_t lookUpPair(char32_t a, char32_t b) const {
        const std::uint64_t key = std::uint64_t{a} << 21 | b;
        for (std::size_t slot = pairSlot(key);; slot = (slot + 1) & ((1u << kPairBits) - 1)) {
            const std::uint64_t p = pairs_[slot];
            if (p == 0)
                return -1;
            if (p >> 21 == key)
                return static_cast<std::int32_t>(p & 0x1FFFFF);
        }
    }
    static std::size_t pairSlot(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - kPairBits));
    }
    void addPair(char32_t a, char32_t b, char32_t composite);

    Form form_;
    const icu::Normalizer2* normalizer_;
    std::vector<Entry> entries_;
    // Canonical compositions but for Hangul and kana: first << 42 | second << 21 | composite
    // in an open-addressing table, 0 for an empty slot.
    std::vector<std::uint64_t> pairs_;
    std::uint16_t kana_[2][0xC0] = {};
    std::uint16_t latin_[0x80][0x70] = {};
    bool usable_ = false;
};

// The UTF-8 form of each Hangul syllable U+AC00..U+D7A3, its bytes from the lowest.
inline constexpr auto kSyllables = [] {
    std::array<std::uint32_t, 11172> bytes{};
    for (char32_t s = 0; s < bytes.size(); ++s) {
        const Utf8::Encoded e = Utf8::encode(0xAC00 + s);
        bytes[s] = e.bytes[0] | e.bytes[1] << 8 | e.bytes[2] << 16;
    }
    return bytes;
}();

// The data of a form, built at first use.
const CompositionData& compositionData(Form form);

// ICU's normalization of `piece` in the data's form, written at out[used..] (out grows as
// needed); returns the new length of the output in use.
std::size_t appendNormalized(const CompositionData& data, std::string_view piece, std::string& out,
                             std::size_t used);

// One character of UTF-8: its code point and length, or length 0 when the bytes at p do not
// start a well-formed sequence. `left` bytes may be read.
struct Char {
    char32_t c;
    unsigned length;
};

inline __attribute__((always_inline)) Char decode(const unsigned char* p, std::size_t left) {
    const unsigned b0 = p[0];
    if (b0 < 0x80)
        return {b0, 1};
    if (b0 < 0xE0) {
        if (b0 >= 0xC2 && left >= 2 && (p[1] & 0xC0) == 0x80)
            return {(b0 & 0x1Fu) << 6 | (p[1] & 0x3Fu), 2};
        return {b0, 0};
    }
    if (b0 < 0xF0) {
        if (left >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            const char32_t c = (b0 & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF))
                return {c, 3};
        }
        return {b0, 0};
    }
    if (b0 <= 0xF4 && left >= 4 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80 &&
        (p[3] & 0xC0) == 0x80) {
        const char32_t c =
            (b0 & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
        if (c >= 0x10000 && c <= 0x10FFFF)
            return {c, 4};
    }
    return {b0, 0};
}

} // namespace UnicodeNormalization::compose
