// The variation-sequence table against Unicode's data file and ICU, and the conversion that
// writes compatibility ideographs as their sequences.

#include "tests/unit/text/TextTestUtil.h"
#include "text/CjkVariationSequences.h"
#include "text/ProtectedCharacters.h"
#include "text/UnicodeNormalization.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <tuple>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

using namespace UnicodeNormalization;

namespace {

// "8C48 FE00; CJK COMPATIBILITY IDEOGRAPH-F900; # ..." -> F900: (8C48, FE00)
std::map<char32_t, std::pair<char32_t, char32_t>> readDataFile(const char* path) {
    // An unreadable file gives an empty map, which tableIsTheDataFile reports as a failure naming
    // the path.
    std::ifstream in(path);
    if (!in)
        return {};
    // The pattern is anchored at the start of a line and needs two hex fields before the first
    // semicolon, so comment lines and entries with another field layout are skipped; it is static
    // so it is compiled once.
    static const std::regex line(R"(^([0-9A-F]{4,6}) ([0-9A-F]{4,6}); ([^;]*);)");
    std::map<char32_t, std::pair<char32_t, char32_t>> entries;
    // stoul stops at the first non-hex character, so any text after the hex digits is ignored.
    const auto hex = [](const std::string& s) { return char32_t(std::stoul(s, nullptr, 16)); };
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (!std::regex_search(text, m, line))
            continue;
        const std::string description = m[3];
        const std::string prefix = "CJK COMPATIBILITY IDEOGRAPH-";
        // rfind from position 0 is a starts-with test, so entries whose description lacks the
        // prefix are dropped; the key comes from the description's own hex, and a repeated
        // ideograph replaces the earlier pair.
        if (description.rfind(prefix, 0) == 0)
            entries[hex(description.substr(prefix.size()))] = {hex(m[1]), hex(m[2])};
    }
    return entries;
}

std::string icuName(char32_t c) {
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    // A failure gives an empty string, which can never start with the compatibility prefix, so the
    // code point counts as not a compatibility ideograph.
    return U_SUCCESS(status) ? name : "";
}

std::string normalized(const icu::Normalizer2* n, const std::string& text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::string out;
    n->normalize(s, status).toUTF8String(out);
    // "<error>" cannot equal any sequence or ideograph it is compared with, so a failed
    // normalization fails the check instead of passing.
    return U_SUCCESS(status) ? out : "<error>";
}

} // namespace

class CjkVariationSequencesTest : public QObject {
    Q_OBJECT
private slots:
    void tableIsTheDataFile() {
        // An environment variable can point at another copy of the data file; otherwise the usual
        // system path is read.
        const char* path = std::getenv("STANDARDIZED_VARIANTS");
        if (path == nullptr)
            path = "/usr/share/unicode/StandardizedVariants.txt";
        const auto expected = readDataFile(path);
        QVERIFY2(!expected.empty(), path);

        std::map<char32_t, std::pair<char32_t, char32_t>> actual;
        // emplace returns false on a repeated compatibility ideograph, so duplicates in the table
        // fail here before the maps are compared.
        for (const CjkVariationSequence& e : cjkVariationSequences())
            QVERIFY2(actual.emplace(e.compatibility, std::pair(e.base, e.selector)).second,
                     "one entry per compatibility ideograph");
        QCOMPARE(actual.size(), std::size_t{1002}); // every one Unicode 15 defines
        // Map equality checks both directions: no entry missing, none extra, and every pair
        // matching.
        QVERIFY(actual == expected);
    }

    void everyEntryRoundTrips() {
        UErrorCode status = U_ZERO_ERROR;
        // All four lookups share one status, and ICU calls do nothing once it holds a failure, so
        // the single check below catches a failure in any of them.
        const icu::Normalizer2* forms[] = {
            icu::Normalizer2::getNFCInstance(status), icu::Normalizer2::getNFDInstance(status),
            icu::Normalizer2::getNFKCInstance(status), icu::Normalizer2::getNFKDInstance(status)};
        QVERIFY(U_SUCCESS(status));
        for (const CjkVariationSequence& e : cjkVariationSequences()) {
            const std::string sequence = utf8({e.base, e.selector});
            // Failure messages name the entry as code points in the "U+F900" style.
            const QByteArray where = codePoints(utf8({e.compatibility})).toUtf8();
            // The sequence survives every normalization form...
            for (const icu::Normalizer2* n : forms)
                QVERIFY2(normalized(n, sequence) == sequence, where.constData());
            // ...and stands for the compatibility ideograph it replaces: the one of that name,
            // protected, whose NFC is the sequence's unified ideograph.
            char hex[16];
            // %04X writes upper-case hex with at least four digits, the form used in these names,
            // so both F900 and 2F800 compare.
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(e.compatibility));
            QVERIFY2(icuName(e.compatibility) == std::string("CJK COMPATIBILITY IDEOGRAPH-") + hex,
                     where.constData());
            QVERIFY2(isProtected(e.compatibility), where.constData());
            // forms[0] is NFC: normalizing the compatibility ideograph alone must give the
            // sequence's base.
            QVERIFY2(normalized(forms[0], utf8({e.compatibility})) == utf8({e.base}),
                     where.constData());
            QVERIFY2(
                u_hasBinaryProperty(static_cast<UChar32>(e.selector), UCHAR_VARIATION_SELECTOR),
                where.constData());
            // This is a pointer comparison, so the lookup must return this very table entry, not
            // another entry with the same ideograph.
            QCOMPARE(findCjkVariationSequence(e.compatibility), &e);
            // Reading the sequence back must restore the ideograph, so writing and reading are
            // inverses for every entry.
            QVERIFY2(ReadCjkVariationSequences(sequence) == utf8({e.compatibility}),
                     where.constData());
        }
        // Every compatibility ideograph has one; nothing else does.
        for (char32_t c = 0; c < kProtectedBound; ++c) {
            // isProtected is tested first, so the ICU name lookup runs only for protected code
            // points.
            const bool compatibility =
                isProtected(c) && icuName(c).rfind("CJK COMPATIBILITY IDEOGRAPH-", 0) == 0;
            if (compatibility != (findCjkVariationSequence(c) != nullptr))
                QFAIL(qPrintable(codePoints(utf8({c})) + " has no sequence, or has one wrongly"));
        }
    }

    void conversion_data() {
        QTest::addColumn<std::string>("input");
        QTest::addColumn<std::string>("expected");
        QTest::newRow("empty") << std::string() << std::string();
        // Letters, an accented letter, a fullwidth letter and an emoji contain no compatibility
        // ideograph and pass through unchanged.
        QTest::newRow("no ideographs")
            << utf8({'a', 0x00E9, 0xFF21, 0x1F600}) << utf8({'a', 0x00E9, 0xFF21, 0x1F600});
        // Each ideograph becomes its base and selector: F900 to 8C48 FE00, FA67 to 9038 FE01,
        // 2F800 to 4E3D FE00 and 2FA1D to 2A600 FE00. They sit at the start, in the middle and at
        // the end, and include four-byte characters.
        QTest::newRow("first, middle, last, supplementary")
            << utf8({0xF900, 'x', 0xFA67, 0x2F800, 'y', 0x2FA1D})
            << utf8({0x8C48, 0xFE00, 'x', 0x9038, 0xFE01, 0x4E3D, 0xFE00, 'y', 0x2A600, 0xFE00});
        // FA0E and FA0F sit in the compatibility block but are unified ideographs with no
        // sequence, so they stay.
        QTest::newRow("unified ideographs of the compatibility block stay")
            << utf8({0xFA0E, 0xFA0F, 0x8C48}) << utf8({0xFA0E, 0xFA0F, 0x8C48});
        QTest::newRow("sequence already written stays")
            << utf8({0x8C48, 0xFE00}) << utf8({0x8C48, 0xFE00});
        // e plus 0301 composes to 00E9 and 304B plus 3099 composes to 304C, while 212B stays,
        // unlike under plain NFC, which maps it to 00C5. The 0301 after F900 stays after the
        // written selector instead of composing.
        QTest::newRow("rest in protected NFC, marks after an ideograph kept")
            << utf8({'e', 0x0301, 0x212B, 0xF900, 0x0301, 0x304B, 0x3099})
            << utf8({0x00E9, 0x212B, 0x8C48, 0xFE00, 0x0301, 0x304C});
    }
    void conversion() {
        QFETCH(std::string, input);
        QFETCH(std::string, expected);
        // NFC_Safety_SVS does both steps: it writes the sequences and normalizes the rest while
        // keeping protected characters.
        COMPARE_TEXT(NFC_Safety_SVS(input), expected);
    }

    void bytesThatAreNotUtf8AreCopied() {
        // Each input holds ill-formed bytes that must come out unchanged.
        for (const std::string& input : {std::string("\xEF"), std::string("a\xEF\xA4"),
                                         std::string("\xF0\xAF\xA0"), std::string("\xEF\xEF")})
            QCOMPARE(WriteCjkVariationSequences(input), input);
        // A stray byte before an ideograph does not stop the ideograph that follows from being
        // written as its sequence.
        QCOMPARE(WriteCjkVariationSequences("\xEF" + utf8({0xF900})),
                 "\xEF" + utf8({0x8C48, 0xFE00}));
    }

    void readingBack_data() {
        QTest::addColumn<std::string>("input");
        QTest::addColumn<std::string>("expected");
        QTest::newRow("sequences in a text")
            << utf8({'a', 0x8C48, 0xFE00, 0x9038, 0xFE01, 0x2A600, 0xFE00, 'b'})
            << utf8({'a', 0xF900, 0xFA67, 0x2FA1D, 'b'});
        // FE0E is not a selector that any entry uses, 9038 is paired with FE01 and not FE02, and
        // 4E00 has no entry, so nothing is read back.
        QTest::newRow("selector of no sequence")
            << utf8({0x8C48, 0xFE0E, 0x9038, 0xFE02, 0x4E00, 0xFE00})
            << utf8({0x8C48, 0xFE0E, 0x9038, 0xFE02, 0x4E00, 0xFE00});
        // A selector at the start or after a letter stays. 8C48 FE00 becomes F900, and the second
        // FE00 stays because only one selector is taken per ideograph.
        QTest::newRow("selector alone, first, doubled")
            << utf8({0xFE00, 'a', 0xFE00, 0x8C48, 0xFE00, 0xFE00})
            << utf8({0xFE00, 'a', 0xFE00, 0xF900, 0xFE00});
        // A selector after ill-formed bytes stays too, since those bytes give it no base to pair
        // with.
        QTest::newRow("after bytes that are not UTF-8")
            << "\xA4" + utf8({0xFE00}) + "\xEF\xA4" + utf8({0xFE00})
            << "\xA4" + utf8({0xFE00}) + "\xEF\xA4" + utf8({0xFE00});
    }
    void readingBack() {
        QFETCH(std::string, input);
        QFETCH(std::string, expected);
        COMPARE_TEXT(ReadCjkVariationSequences(input), expected);
    }

    void sameAsPlainNfcOfTheSequences() {
        // Without other protected characters, writing the sequences first and then plain NFC
        // gives the same text: nothing composes with them or is reordered across them.
        const std::vector<char32_t> alphabet = {
            'a',    'e',    0x0301, 0x0323,  0x0302, 0x1100, 0x1161,  0x11A8, 0x304B, 0x3099,
            0xF900, 0xFA67, 0xFA0E, 0x2F800, 0x8C48, 0xFE00, 0xE0100, 0x093C, 0x0915};
        // A fixed seed makes any failing text the same on every run.
        std::mt19937 random(14);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::uniform_int_distribution<int> length(1, 16);
        for (int round = 0; round < 20000; ++round) {
            std::string input;
            for (int n = length(random); n > 0; --n)
                input += utf8({alphabet[pick(random)]});
            // The reference applies plain NFC after writing the sequences, so any difference means
            // something composed with a sequence or was reordered across one.
            const std::string expected = NFC(WriteCjkVariationSequences(input));
            const std::string actual = NFC_Safety_SVS(input);
            if (actual != expected)
                QFAIL(qPrintable("differs from plain NFC on " + codePoints(input)));
            // Reading the sequences back and writing them again changes nothing.
            if (WriteCjkVariationSequences(ReadCjkVariationSequences(actual)) != actual)
                QFAIL(qPrintable("not stable on " + codePoints(input)));
        }
    }
};

// Only text functions are tested, so no application object is built.
QTEST_APPLESS_MAIN(CjkVariationSequencesTest)
#include "test_cjk_variation_sequences.moc"
