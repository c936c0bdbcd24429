// Differential check of the text core's fast paths on long random texts, valid and not:
// protected NFC against the plain algorithm (a normalizer call per run between protected
// characters) and against ICU's filtered normalizer, NFC and NFKC against ICU's, the two
// warning matches against ICU's Unicode data one code point at a time, and the UTF-8 check against
// one that decodes character by character. The texts mix decomposed Japanese, Korean and Latin (the
// composer's own paths) with everything that sends it back to ICU. test_fast_paths [ROUNDS] [SEED]
// Exits 1 at the first difference, printing the text as bytes.

#include "text/ConversionWarnings.h"
#include "text/ProtectedCharacters.h"
#include "text/RegEx_MBS.h"
#include "text/UnicodeNormalization.h"
#include "text/Utf8.h"
#include "text/WarningScans.h"
#include "text/reference/FilteredReference.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/utf8.h>
#include <vector>

namespace {

const icu::Normalizer2& icuNfc() {
    UErrorCode status = U_ZERO_ERROR;
    return *icu::Normalizer2::getNFCInstance(status);
}

std::string normalized(const icu::Normalizer2& n, std::string_view text) {
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    n.normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                    nullptr, status);
    return out;
}

// Protected NFC the plain way: every run between protected characters through ICU.
std::string plainProtectedNfc(std::string_view text) {
    std::string out;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(text, i);
        if (d.valid && UnicodeNormalization::isProtected(d.codePoint)) {
            out += normalized(icuNfc(), text.substr(runStart, i - runStart));
            out.append(text.substr(i, d.length));
            runStart = i + d.length;
        }
        i += d.length;
    }
    return out + normalized(icuNfc(), text.substr(runStart));
}

const icu::Normalizer2& icuNfkc() {
    UErrorCode status = U_ZERO_ERROR;
    return *icu::Normalizer2::getNFKCInstance(status);
}

std::string filteredNfc(std::string_view text) {
    return UnicodeNormalization::reference::filteredProtectedNfc(text);
}

// The warnings the plain way: a text that is UTF-8 (checked by ICU) holding a code point that
// ICU's Unicode data puts in the class, one code point at a time.
bool plainLeftover(std::string_view text, bool (*inClass)(UChar32)) {
    bool found = false;
    for (int32_t i = 0, n = static_cast<int32_t>(text.size()); i < n;) {
        UChar32 c = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, n, c);
        if (c < 0)
            return false;
        found = found || inClass(c);
    }
    return found;
}
bool isMark(UChar32 c) {
    return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}
bool isSkinTone(UChar32 c) {
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

// A run of decomposed text as the composer meets it, with the odd character that breaks the
// pattern: Korean jamo (leading consonant, vowel and trailing consonant or not, archaic ones
// and lone jamo among them), kana and voicing marks, or letters with up to four marks of
// several combining classes in any order (so some need reordering) after a base that may
// itself be a composite.
void appendDecomposedRun(std::mt19937& random, std::string& s) {
    const auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    const unsigned n = 1 + below(40);
    switch (below(3)) {
    case 0:
        for (unsigned k = 0; k < n; ++k) {
            if (below(4) == 0)
                s += below(2) ? " " : ". ";
            const unsigned odd = below(30);
            Utf8::append(s, odd == 0 ? 0x1113 + below(70) : 0x1100 + below(19)); // L
            if (odd != 1)
                Utf8::append(s, odd == 2 ? 0x1176 + below(50) : 0x1161 + below(21)); // V
            if (below(3) != 0)
                Utf8::append(s, odd == 3 ? 0x11C3 + below(60) : 0x11A8 + below(27)); // T
            if (odd == 4)
                Utf8::append(s, 0xAC00 + below(11172)); // a syllable, then maybe a T
            if (odd == 5)
                Utf8::append(s, below(2) ? 0x0301 : 0x302E);
        }
        break;
    case 1:
        for (unsigned k = 0; k < n; ++k) {
            Utf8::append(s, (below(2) ? 0x3041 : 0x30A1) + below(0x56));
            if (below(3) == 0)
                Utf8::append(s, 0x3099 + below(2));
            if (below(20) == 0)
                Utf8::append(s, below(2) ? 0x3099 : 0x0323); // a second mark
        }
        break;
    default: {
        static const char32_t bases[] = {'a',    'e',    'o',    'u',    'A',    'S',    'n',
                                         'q',    0x00E9, 0x00EA, 0x01B0, 0x1EB9, 0x0391, 0x03C9,
                                         0x0418, 0x0627, 0x05D0, 0x0915, 0x0B47, 0x1025};
        static const char32_t marks[] = {0x0300, 0x0301, 0x0302, 0x0303, 0x0306, 0x0308,
                                         0x0309, 0x031B, 0x0323, 0x0327, 0x0331, 0x0345,
                                         0x05B0, 0x0654, 0x093C, 0x0B3E, 0x0F71, 0x0342};
        for (unsigned k = 0; k < n; ++k) {
            Utf8::append(s, bases[below(std::size(bases))]);
            for (unsigned m = below(5) == 0 ? below(5) : below(2); m > 0; --m)
                Utf8::append(s, marks[below(std::size(marks))]);
            if (below(3) == 0)
                s += ' ';
        }
    }
    }
}

// Texts built from pieces that meet at every kind of edge the scan has: settled stretches
// long and short, decomposed runs, kana and voiced marks, Hangul and conjoining jamo, Latin
// and combining marks, protected characters, characters of partly settled blocks,
// compatibility characters, four-byte characters, and (when `valid` is false) ill-formed
// bytes.
std::string randomText(std::mt19937& random, bool valid) {
    std::vector<char32_t> protectedPool;
    for (auto r : UnicodeNormalization::kProtectedRanges)
        for (char32_t c = r.first; c <= r.last; ++c)
            protectedPool.push_back(c);
    static const char32_t pieces[] = {
        'a',     'e',     'A',     'o',     ' ',     '\n',    0x00E9,   0x0301, 0x0300,  0x0323,
        0x0302,  0x0308,  0x030A,  0x0903,  0x093C,  0x0915,  0x0958,   0x0F71, 0x0F72,  0x0F73,
        0x1100,  0x1161,  0x11A8,  0x11C3,  0xAC00,  0xAC01,  0xB098,   0xD7A3, 0xD7B0,  0x304B,
        0x304C,  0x3099,  0x309A,  0x309B,  0x30CF,  0x30D1,  0x302A,   0x302F, 0x3000,  0x3001,
        0x4E00,  0x9FFF,  0x2026,  0x2000,  0x2002,  0x20D0,  0x2126,   0x212B, 0xA66F,  0xA8E0,
        0xABE3,  0xAC00,  0xF900,  0xFB1D,  0xFB1E,  0xFE00,  0xFF01,   0xFF9E, 0x1F44D, 0x1F3FB,
        0x1F3FF, 0x1F3FA, 0x2F800, 0x1D15E, 0x1D165, 0xE0100, 0x10FFFF, 0x00A0, 0x3000,  0x309B,
        0x30FF,  0x3131,  0x3250,  0xFB01,  0x2460,  0x00BD,  0x1E9B,   0x0132, 0x02B0,  0xFDFA};
    static const char* const illFormed[] = {
        "\xFF",         "\x80",         "\xC0\x80",         "\xE3\x81",
        "\xED\xA0\x80", "\xF0\x9F\x8F", "\xF4\x90\x80\x80", "\xE3\x82",
        "\xCC",         "\xE3"};
    std::string s;
    const std::size_t target = std::uniform_int_distribution<std::size_t>(0, 3000)(random);
    // From dense (every piece may need a look) to sparse (one piece in a thousand does).
    const unsigned sparse = std::array<unsigned, 4>{1, 4, 40, 1000}[random() % 4];
    const auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    while (s.size() < target) {
        const unsigned kind = below(100);
        if (kind < 12 || below(sparse) != 0) { // a settled stretch, short or long
            const unsigned n = 1 + below(150);
            const bool kana = below(2) != 0;
            for (unsigned i = 0; i < n; ++i)
                Utf8::append(s, kana ? 0x3042 + below(80) : 'a' + below(26));
        } else if (kind < 20) {
            Utf8::append(s, protectedPool[random() % protectedPool.size()]);
        } else if (kind < 24 && !valid) {
            s += illFormed[random() % std::size(illFormed)];
        } else if (kind < 28) {
            Utf8::append(s, static_cast<char32_t>(0x300 + random() % 0x2D00)); // mostly unsettled
        } else if (kind < 30) {
            Utf8::append(s, static_cast<char32_t>(0xA000 + random() % 0x6000));
        } else if (kind < 50) {
            appendDecomposedRun(random, s);
        } else {
            Utf8::append(s, pieces[random() % std::size(pieces)]);
        }
    }
    return s;
}

// The first ill-formed sequence, one character at a time.
std::optional<std::size_t> plainFirstInvalid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const Utf8::Decoded d = Utf8::decodeAt(s, i);
        if (!d.valid)
            return i;
        i += d.length;
    }
    return std::nullopt;
}

// A well-formed text with a few bytes changed, dropped or added anywhere.
std::string damaged(std::mt19937& random, std::string s) {
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (std::size_t n = below(3); n > 0 && !s.empty(); --n) {
        const std::size_t at = below(s.size());
        switch (below(3)) {
        case 0:
            s[at] = static_cast<char>(random());
            break;
        case 1:
            s.erase(at, 1);
            break;
        default:
            s.insert(at, 1, static_cast<char>(0x80 + below(0x80)));
        }
    }
    return s;
}

std::string hex(const std::string& s) {
    std::string out;
    char b[4];
    for (unsigned char c : s) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    ConversionWarnings::registerFastScans();
    const long rounds = argc > 1 ? std::atol(argv[1]) : 20000;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20261213u);
    long invalidTexts = 0, marksFound = 0, tonesFound = 0;
    for (long round = 0; round < rounds; ++round) {
        const std::string text = randomText(random, round % 3 != 0);
        const bool valid = !Utf8::firstInvalid(text);
        for (const std::string& t : {text, damaged(random, text)})
            if (Utf8::firstInvalid(t) != plainFirstInvalid(t)) {
                std::printf("UTF-8 check differs on: %s\n", hex(t).c_str());
                return 1;
            }
        invalidTexts += !valid;
        const std::string fast = UnicodeNormalization::NFC_Safety(text);
        if (fast != plainProtectedNfc(text) || (valid && fast != filteredNfc(text))) {
            std::printf("protected NFC differs on: %s\n", hex(text).c_str());
            return 1;
        }
        for (const auto& [form, icu] : {std::pair{"NFC", &icuNfc()}, std::pair{"NFKC", &icuNfkc()}})
            if (UnicodeNormalization::Form(form, text) != normalized(*icu, text)) {
                std::printf("%s differs on: %s\n", form, hex(text).c_str());
                return 1;
            }
        for (const std::string* t : {&text, &fast}) {
            const bool marks =
                RegEx_MBS::RegExMBS_Match(*t, ConversionWarnings::kCombiningPattern, false);
            const bool tones =
                RegEx_MBS::RegExMBS_Match(*t, ConversionWarnings::kEmojiModifierPattern, false);
            if (marks != plainLeftover(*t, &isMark) || tones != plainLeftover(*t, &isSkinTone)) {
                std::printf("warning match differs on: %s\n", hex(*t).c_str());
                return 1;
            }
            marksFound += marks;
            tonesFound += tones;
        }
    }
    // Byte sequences at every edge of well-formedness, anywhere in a block of 32 or 64.
    static const char* const edges[] = {"a",
                                        "\xC2\x80",
                                        "\xDF\xBF",
                                        "\xE0\xA0\x80",
                                        "\xED\x9F\xBF",
                                        "\xEE\x80\x80",
                                        "\xEF\xBF\xBF",
                                        "\xF0\x90\x80\x80",
                                        "\xF4\x8F\xBF\xBF",
                                        "\xE3\x82\x99",
                                        "\xC0\x80",
                                        "\xC1\xBF",
                                        "\xE0\x80\x80",
                                        "\xE0\x9F\xBF",
                                        "\xED\xA0\x80",
                                        "\xED\xBF\xBF",
                                        "\xF0\x80\x80\x80",
                                        "\xF0\x8F\xBF\xBF",
                                        "\xF4\x90\x80\x80",
                                        "\xF5\x80\x80\x80",
                                        "\xF8\x88\x80\x80\x80",
                                        "\xFF",
                                        "\x80",
                                        "\xBF",
                                        "\xC2",
                                        "\xE3\x82",
                                        "\xF0\x9F\x8F",
                                        "\xC2\xC2\x80",
                                        "\xE3\x41\x80"};
    for (long round = 0; round < rounds * 5; ++round) {
        std::string t(random() % 70, 'x');
        for (long n = 1 + static_cast<long>(random() % 8); n > 0; --n)
            t += edges[random() % std::size(edges)] + std::string(random() % 40, 'y');
        if (Utf8::firstInvalid(t) != plainFirstInvalid(t)) {
            std::printf("UTF-8 check differs on: %s\n", hex(t).c_str());
            return 1;
        }
    }
    std::printf(
        "%ld texts (%ld not UTF-8): protected NFC, NFC, NFKC and both warning matches agree "
        "(marks found %ld times, skin tones %ld times)\n",
        rounds, invalidTexts, marksFound, tonesFound);
    return 0;
}
