/*
 * Builds reproducible benchmark texts of a requested byte size in several scripts and
 * normalization forms, and converts sizes to and from names such as 64KiB. Every generator draws
 * from its own fixed-seed Random, so the same kind and size give the same bytes on every run.
 * Generators overshoot the size by at least 16 bytes, and cutAt trims them back on a code point
 * boundary. The NFD kinds generate NFC prose, decompose it through ICU and cut again. The mixed
 * Japanese kind also decomposes some kana and inserts protected characters taken in turn from a
 * fixed shuffle.
 */
#include "bench/BenchTexts.h"

#include "text/ProtectedCharacters.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

namespace BenchTexts {
namespace {

// A small fixed generator (xorshift64*), so texts do not depend on the standard library.
class Random {
public:
    // The seeds used here are all nonzero, which matters because a zero state stays zero on every
    // step.
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }
    // n must be nonzero; the result is in [0, n).
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state_;
};

// Cuts the text to at most `bytes`, at the start of a code point.
void cutAt(std::string& s, std::size_t bytes) {
    if (s.size() <= bytes)
        return;
    // If s[bytes] is a continuation byte, step back to the lead byte of its code point so that
    // character is dropped whole. Example: a 3-byte character at 10..12 with bytes = 11 gives
    // s[11] continuation, then cut = 10, and the result has 10 bytes.
    std::size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    s.resize(cut);
}

// Normalizes UTF-8 input straight to UTF-8 through a byte sink appending to `out`, and throws
// ICU's error name when normalization fails.
std::string normalized(const icu::Normalizer2& n, const std::string& text) {
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    n.normalizeUTF8(0, text, sink, nullptr, status);
    if (U_FAILURE(status))
        throw std::runtime_error(u_errorName(status));
    return out;
}

// Returns ICU's shared NFD instance, which the caller does not own or delete.
const icu::Normalizer2& nfd() {
    UErrorCode status = U_ZERO_ERROR;
    return *icu::Normalizer2::getNFDInstance(status);
}

std::string asciiProse(std::size_t bytes) {
    static const char* const words[] = {
        "the",    "clipboard", "text",   "is",      "written",  "back",    "in",    "its",
        "normal", "form",      "and",    "a",       "warning",  "shows",   "when",  "marks",
        "remain", "after",     "every",  "press",   "of",       "hot",     "key",   "display",
        "dims",   "for",       "moment", "while",   "settings", "window",  "keeps", "your",
        "choice", "file",      "name",   "version", "4.2",      "numbers", "like",  "2048"};
    Random random(1);
    std::string s;
    s.reserve(bytes + 64);
    std::size_t inSentence = 0;
    // Keeps adding words until 16 bytes past the target, so the final cut always has enough text;
    // ASCII is one byte per character, so the result is exactly `bytes` long.
    while (s.size() < bytes + 16) {
        std::string_view w = words[random.below(std::size(words))];
        if (inSentence == 0) {
            // Capitalizes a sentence's first word by subtracting 32 from a lowercase ASCII letter;
            // words beginning with a digit, such as "4.2", stay as they are.
            s += static_cast<char>(w[0] >= 'a' && w[0] <= 'z' ? w[0] - 32 : w[0]);
            s.append(w.substr(1));
        } else {
            s.append(w);
        }
        // A sentence ends only after more than six words, then with chance 1 in 5; a question mark
        // comes 1 time in 6 and a line break 1 time in 4.
        if (++inSentence > 6 && random.below(5) == 0) {
            s += random.below(6) == 0 ? "?" : ".";
            s += random.below(4) == 0 ? "\n" : " ";
            inSentence = 0;
        } else {
            s += random.below(12) == 0 ? ", " : " ";
        }
    }
    cutAt(s, bytes);
    return s;
}

// Japanese prose in NFC: hiragana (a fifth of them voiced or semi-voiced, which NFD
// decomposes), katakana, kanji from the common range, punctuation and a few full-width and
// ASCII characters. `latin` adds short ASCII words between sentences.
std::string japaneseNfc(std::size_t bytes, std::uint64_t seed, bool latin) {
    static const char32_t hiraganaPlain[] = {
        0x3042, 0x3044, 0x3046, 0x3048, 0x304A, 0x304B, 0x304D, 0x304F, 0x3051, 0x3053,
        0x3055, 0x3057, 0x3059, 0x305B, 0x305D, 0x305F, 0x3061, 0x3064, 0x3066, 0x3068,
        0x306A, 0x306B, 0x306C, 0x306D, 0x306E, 0x306F, 0x3072, 0x3075, 0x3078, 0x307B,
        0x307E, 0x307F, 0x3080, 0x3081, 0x3082, 0x3084, 0x3086, 0x3088, 0x3089, 0x308A,
        0x308B, 0x308C, 0x308D, 0x308F, 0x3092, 0x3093, 0x3063, 0x3087};
    static const char32_t hiraganaVoiced[] = {
        0x304C, 0x304E, 0x3050, 0x3052, 0x3054, 0x3056, 0x3058, 0x305A, 0x305C,
        0x305E, 0x3060, 0x3062, 0x3065, 0x3067, 0x3069, 0x3070, 0x3071, 0x3073,
        0x3074, 0x3076, 0x3077, 0x3079, 0x307A, 0x307C, 0x307D};
    static const char32_t katakana[] = {0x30A2, 0x30AF, 0x30EA, 0x30C3, 0x30D7, 0x30DC,
                                        0x30FC, 0x30C9, 0x30C6, 0x30AD, 0x30B9, 0x30C8,
                                        0x30D5, 0x30A1, 0x30A4, 0x30EB, 0x30AC, 0x30D1};
    Random random(seed);
    std::string s;
    s.reserve(bytes + 64);
    std::size_t inSentence = 0;
    while (s.size() < bytes + 16) {
        // r picks the class by percentage: 0..43 plain hiragana, 44..53 voiced, 54..63 a katakana
        // run, 64..91 kanji, then punctuation; 98 and 99 add nothing, though they still count
        // toward the sentence length.
        const std::size_t r = random.below(100);
        if (r < 44) {
            Utf8::append(s, hiraganaPlain[random.below(std::size(hiraganaPlain))]);
        } else if (r < 54) {
            Utf8::append(s, hiraganaVoiced[random.below(std::size(hiraganaVoiced))]);
        } else if (r < 64) {
            // A katakana run has 2 to 4 characters.
            for (std::size_t n = 2 + random.below(3); n > 0; --n)
                Utf8::append(s, katakana[random.below(std::size(katakana))]);
        } else if (r < 92) {
            // Kanji come from the contiguous block of 0x5200 code points starting at 0x4E00.
            Utf8::append(s, static_cast<char32_t>(0x4E00 + random.below(0x5200)));
        } else if (r < 95) {
            Utf8::append(s, 0x3001); // 、
        } else if (r < 96) {
            Utf8::append(s, random.below(2) == 0 ? 0x300C : 0x300D); // 「 」
        } else if (r < 97) {
            Utf8::append(s, random.below(3) == 0 ? 0xFF01 : 0x3000); // ！ or ideographic space
        } else if (r == 97 && random.below(4) == 0) {
            Utf8::append(s, 0x2026); // …
        }
        if (++inSentence > 20 && random.below(12) == 0) {
            Utf8::append(s, 0x3002); // 。
            if (latin && random.below(3) == 0)
                s += random.below(2) == 0 ? " NFC 2.0 " : " Tovalin ";
            if (random.below(5) == 0)
                s += '\n';
            inSentence = 0;
        }
    }
    cutAt(s, bytes);
    return s;
}

// Korean prose of precomposed syllables, to be decomposed into conjoining jamo.
std::string koreanNfc(std::size_t bytes) {
    Random random(4);
    std::string s;
    s.reserve(bytes + 64);
    std::size_t inWord = 0;
    while (s.size() < bytes + 16) {
        // Common initial, medial and final jamo; a third of the syllables have no final.
        static const int initials[] = {0, 2, 3, 5, 6, 7, 9, 11, 12, 14, 17, 18};
        static const int medials[] = {0, 4, 8, 13, 18, 20, 1, 6};
        static const int finals[] = {0, 0, 0, 0, 4, 8, 16, 17, 21, 1, 19};
        const int l = initials[random.below(std::size(initials))];
        const int v = medials[random.below(std::size(medials))];
        const int t = finals[random.below(std::size(finals))];
        // Example: l = 2, v = 4, t = 8 gives 0xAC00 + (46 * 28 + 8) = 0xAC00 + 0x510 = 0xB110. The
        // largest choice, l = 18, v = 20, t = 21, stays inside the syllable block.
        Utf8::append(s, static_cast<char32_t>(0xAC00 + (l * 21 + v) * 28 + t));
        if (++inWord > 1 && random.below(3) == 0) {
            s += random.below(10) == 0 ? ". " : " ";
            inWord = 0;
        }
    }
    // No cut here: make() decomposes the result first and cuts the decomposed text.
    return s;
}

// Sentences of words drawn from a list, with a capital at the start, commas, full stops and
// line breaks.
std::string prose(std::size_t bytes, std::uint64_t seed,
                  const std::vector<std::string_view>& words) {
    Random random(seed);
    std::string s;
    s.reserve(bytes + 64);
    std::size_t inSentence = 0;
    while (s.size() < bytes + 16) {
        std::string_view w = words[random.below(words.size())];
        // Only a lowercase ASCII first letter is capitalized; words starting with an accented
        // letter, such as "été" or "đã", start their sentence unchanged.
        if (inSentence == 0 && w[0] >= 'a' && w[0] <= 'z') {
            s += static_cast<char>(w[0] - 32);
            w.remove_prefix(1);
        }
        s.append(w);
        // A sentence ends after more than five words with chance 1 in 6.
        if (++inSentence > 5 && random.below(6) == 0) {
            s += random.below(8) == 0 ? "?" : ".";
            s += random.below(4) == 0 ? "\n" : " ";
            inSentence = 0;
        } else {
            s += random.below(10) == 0 ? ", " : " ";
        }
    }
    cutAt(s, bytes);
    return s;
}

// French and German prose in NFC: everyday words, about one in three with an accented
// letter or an umlaut (and the odd ß and œ, which have no decomposition).
std::string frenchGermanNfc(std::size_t bytes) {
    static const std::vector<std::string_view> words = {
        "le",       "la",          "les",      "de",      "et",      "à",       "été",
        "déjà",     "très",        "où",       "être",    "même",    "après",   "français",
        "première", "idée",        "élève",    "fenêtre", "forêt",   "garçon",  "leçon",
        "naïve",    "Noël",        "côté",     "hôtel",   "château", "théâtre", "bientôt",
        "voilà",    "réponse",     "problème", "système", "qualité", "société", "café",
        "crème",    "brûlée",      "sœur",     "cœur",    "der",     "die",     "das",
        "und",      "ist",         "für",      "über",    "Straße",  "schön",   "Mädchen",
        "Bäume",    "Grüße",       "müssen",   "können",  "Größe",   "Käse",    "Brötchen",
        "Fußball",  "Tür",         "hören",    "Äpfel",   "Übung",   "ähnlich", "natürlich",
        "während",  "Universität", "zurück",   "fünf",    "text",    "nous",    "vous",
        "avec",     "dans",        "pour",     "mais",    "nicht",   "sich",    "auch",
        "noch",     "nach",        "wird",     "bei",     "einer",   "bien",    "tout",
        "plus",     "fait",        "comme",    "temps"};
    // Seed 8 here and seed 9 for Vietnamese keep the two word streams independent and stable.
    return prose(bytes, 8, words);
}

// Vietnamese prose in NFC: syllables with one or two marks (a circumflex, breve or horn
// and a tone mark), and đ.
std::string vietnameseNfc(std::size_t bytes) {
    static const std::vector<std::string_view> words = {
        "Việt", "Nam", "người",  "không",  "được",  "những", "của",   "và",    "có",   "cho",
        "này",  "một", "là",     "trong",  "đã",    "với",   "các",   "để",    "từ",   "nhiều",
        "năm",  "thì", "khi",    "đến",    "nước",  "làm",   "hơn",   "sẽ",    "theo", "tại",
        "cũng", "như", "thế",    "giới",   "học",   "sinh",  "tiếng", "chúng", "tôi",  "ở",
        "đây",  "rất", "nhà",    "trường", "thành", "phố",   "Hà",    "Nội",   "hôm",  "nay",
        "trời", "đẹp", "quá",    "ngày",   "tháng", "đường", "mới",   "biết",  "nói",  "chuyện",
        "bạn",  "yêu", "thương", "cuộc",   "sống",  "gia",   "đình",  "phải",  "điều", "muốn",
        "việc", "còn", "lại",    "đi",     "về",    "ăn",    "uống",  "cà",    "phê",  "sữa",
        "bánh", "mì",  "phở",    "bò",     "gà",    "chợ",   "sông",  "núi",   "biển", "mưa",
        "nắng", "gió"};
    return prose(bytes, 9, words);
}

// The protected characters in a fixed shuffled order.
std::vector<char32_t> shuffledProtected() {
    std::vector<char32_t> all;
    // The ranges are inclusive of both first and last.
    for (auto r : UnicodeNormalization::kProtectedRanges)
        for (char32_t c = r.first; c <= r.last; ++c)
            all.push_back(c);
    Random random(7);
    // Fisher–Yates shuffle with a fixed seed, so the order is the same on every run.
    for (std::size_t i = all.size(); i > 1; --i)
        std::swap(all[i - 1], all[random.below(i)]);
    return all;
}

// Japanese with ASCII words, half of the voiced kana decomposed, and one of `distinct`
// protected characters (taken in turn) after every 32 code points on average.
std::string japaneseMixed(std::size_t bytes, std::size_t distinct) {
    // The base is a quarter plus 64 bytes longer than needed, so the output, rather than the base
    // running out, usually ends the loop; seed 5 with Latin words makes it differ from ja_nfc.
    const std::string base = japaneseNfc(bytes + bytes / 4 + 64, 5, true);
    const std::vector<char32_t> pool = shuffledProtected();
    Random random(6);
    std::string s;
    s.reserve(bytes + 64);
    std::map<std::string, std::string> decomposed;
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < base.size() && s.size() < bytes + 16) {
        std::size_t len = 1;
        // Reads one code point by extending over the continuation bytes that follow its lead byte.
        while (i + len < base.size() && (static_cast<unsigned char>(base[i + len]) & 0xC0) == 0x80)
            ++len;
        const std::string one = base.substr(i, len);
        i += len;
        // Voiced kana come out decomposed half of the time.
        auto known = decomposed.find(one);
        // Each distinct character is normalized once and remembered, since the same kana recur
        // throughout the text.
        if (known == decomposed.end())
            known = decomposed.emplace(one, normalized(nfd(), one)).first;
        const std::string& d = known->second;
        // A character decomposes exactly when its NFD form is longer; only then does the coin flip
        // matter, and characters that do not decompose are copied unchanged.
        s += d.size() > one.size() && random.below(2) == 0 ? d : one;
        if (distinct > 0 && random.below(32) == 0)
            Utf8::append(s, pool[next++ % std::min(distinct, pool.size())]);
    }
    cutAt(s, bytes);
    return s;
}

} // namespace

// Lists every kind name make() accepts, with a description.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"ascii", "ASCII prose"},
        {"ja_nfc", "Japanese in NFC"},
        {"ja_nfd", "Japanese in NFD (kana with U+3099/U+309A decomposed)"},
        {"ko_nfd", "Korean in NFD (conjoining jamo)"},
        {"fr_de_nfd", "French and German prose in NFD (Latin letters and U+0300..U+036F)"},
        {"vi_nfd", "Vietnamese in NFD (letters with one or two stacked marks)"},
        {"ja_mixed_p0", "mixed Japanese, no protected character"},
        {"ja_mixed_p10", "mixed Japanese, 10 distinct protected characters"},
        {"ja_mixed_p100", "mixed Japanese, 100 distinct protected characters"},
        {"ja_mixed_p1120", "mixed Japanese, all 1120 protected characters"},
    };
    return all;
}

// Throws std::invalid_argument for an unknown kind. The result is at most `bytes` long and ends on
// a code point boundary.
std::string make(std::string_view kind, std::size_t bytes) {
    std::string s;
    if (kind == "ascii") {
        s = asciiProse(bytes);
    } else if (kind == "ja_nfc") {
        s = japaneseNfc(bytes, 2, false);
    } else if (kind == "ja_nfd") {
        // Decomposition only lengthens: start from as much NFC as will fill the size.
        s = normalized(nfd(), japaneseNfc(bytes, 2, false));
    } else if (kind == "ko_nfd") {
        // Asks for half the size plus a margin because each 3-byte syllable decomposes into two or
        // three 3-byte jamo, at least doubling its length.
        s = normalized(nfd(), koreanNfc(bytes / 2 + 64));
    } else if (kind == "fr_de_nfd") {
        s = normalized(nfd(), frenchGermanNfc(bytes)); // decomposition only lengthens
    } else if (kind == "vi_nfd") {
        s = normalized(nfd(), vietnameseNfc(bytes));
    } else if (kind.substr(0, 10) == "ja_mixed_p") {
        const std::string n(kind.substr(10));
        // Any digit string is accepted, not only the listed counts; "ja_mixed_p" with no digits or
        // with other characters is rejected.
        if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos)
            throw std::invalid_argument("unknown text kind: " + std::string(kind));
        s = japaneseMixed(bytes, std::stoul(n));
    } else {
        throw std::invalid_argument("unknown text kind: " + std::string(kind));
    }
    // NFD output can run well past the target, so every kind is cut here too.
    cutAt(s, bytes);
    return s;
}

std::string sizeName(std::size_t bytes) {
    // Names the size in the largest unit that divides it exactly: 3072 gives "3KiB", 1536 gives
    // "1536B", and 0 gives "0B".
    if (bytes >= (std::size_t{1} << 30) && bytes % (std::size_t{1} << 30) == 0)
        return std::to_string(bytes >> 30) + "GiB";
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + "MiB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes >> 10) + "KiB";
    return std::to_string(bytes) + "B";
}

// Accepts leading decimal digits and then an optional unit (B, K/KiB, M/MiB, G/GiB), so
// parseSize(sizeName(n)) returns n.
std::size_t parseSize(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0)
        throw std::invalid_argument("bad size: " + std::string(text));
    const std::size_t value = std::stoull(std::string(text.substr(0, digits)));
    const std::string_view unit = text.substr(digits);
    // Any other suffix throws: "1.5M" reads digit 1 and unit ".5M", and fails below.
    if (unit.empty() || unit == "B")
        return value;
    // Example: "64K" gives 64 << 10 = 65536, and "2MiB" gives 2097152.
    if (unit == "K" || unit == "KiB")
        return value << 10;
    if (unit == "M" || unit == "MiB")
        return value << 20;
    if (unit == "G" || unit == "GiB")
        return value << 30;
    throw std::invalid_argument("bad size unit: " + std::string(text));
}

} // namespace BenchTexts
