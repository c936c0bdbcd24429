// Protected NFC: the examples that pin its behaviour, the protected set against ICU's own
// data, and random texts against two independent references.

#include "tests/unit/text/TextTestUtil.h"
#include "text/ProtectedCharacters.h"
#include "text/RegEx_MBS.h"
#include "text/UnicodeNormalization.h"
#include "text/reference/FilteredReference.h"

#include <QRegularExpression>
#include <random>
#include <set>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>

using namespace UnicodeNormalization;

namespace {

// The placeholder algorithm, step by step: each distinct protected character is replaced
// by a UUID stem plus an index, the rest is normalized, and the characters go back from
// the highest index down. Sound while no placeholder can be read as a longer one.
std::string placeholderReference(const std::string& input) {
    // Empty input returns at once, without drawing a UUID.
    if (input.empty())
        return {};
    // A fresh UUID makes the stem; uuidIsFreshUpperCaseCanonical checks that it is upper-case hex
    // and differs between calls.
    const std::string stem = GetUUID();
    std::vector<std::string> table;
    std::string working = input;
    const std::string cls(kProtectedCharacterClass);
    // Every occurrence of a found character is replaced before the next search, so each pass finds
    // a new distinct protected character, and the loop ends when none is left.
    for (std::string found;
         !(found = RegEx_MBS::RegExMBS_MatchStr(working, cls, 0, false)).empty();) {
        const std::string placeholder = stem + std::to_string(table.size());
        table.push_back(found);
        // The search resumes after the inserted placeholder, which holds no protected character,
        // so the same spot is never matched twice.
        for (std::size_t at = working.find(found); at != std::string::npos;
             at = working.find(found, at + placeholder.size()))
            working.replace(at, found.size(), placeholder);
    }
    // The placeholders are ASCII, which NFC leaves unchanged, so only the text around them is
    // normalized.
    working = NFC(working);
    // Restoring from the highest index down means that with eleven or more entries, stem plus "10"
    // is put back before stem plus "1" could match its prefix.
    for (std::size_t n = table.size(); n-- > 0;) {
        const std::string placeholder = stem + std::to_string(n);
        for (std::size_t at = working.find(placeholder); at != std::string::npos;
             at = working.find(placeholder, at + table[n].size()))
            working.replace(at, placeholder.size(), table[n]);
    }
    return working;
}

// ICU's filtered normalizer: NFC on the spans outside the protected set, the rest copied.
std::string filteredReference(const std::string& input) {
    // The same function that random rounds compare against; it is independent of the placeholder
    // steps.
    return reference::filteredProtectedNfc(input);
}

} // namespace

class ProtectedNfcTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pins one behaviour: protected characters such as U+212B and U+F900 stay as they
    // are, nothing composes or reorders across them, and the runs around them are normalized as in
    // plain NFC.
    void examples_data() {
        QTest::addColumn<std::string>("input");
        QTest::addColumn<std::string>("expected");
        QTest::newRow("empty") << std::string() << std::string();
        QTest::newRow("ascii") << std::string("Hello, world 123\r\n")
                               << std::string("Hello, world 123\r\n");
        QTest::newRow("e + acute composes") << utf8({'e', 0x0301}) << utf8({0x00E9});
        QTest::newRow("A + ring composes") << utf8({'A', 0x030A}) << utf8({0x00C5});
        QTest::newRow("angstrom kept") << utf8({0x212B}) << utf8({0x212B});
        QTest::newRow("ohm, greek question mark, ano teleia, F900 kept")
            << utf8({0x2126, 0x037E, 0x0387, 0xF900}) << utf8({0x2126, 0x037E, 0x0387, 0xF900});
        QTest::newRow("mark after protected not composed")
            << utf8({0x212B, 0x0301}) << utf8({0x212B, 0x0301});
        QTest::newRow("e + dialytika tonos kept") << utf8({'e', 0x0344}) << utf8({'e', 0x0344});
        QTest::newRow("no reordering across a protected mark")
            << utf8({'a', 0x0344, 0x0323}) << utf8({'a', 0x0344, 0x0323});
        QTest::newRow("nothing composes across a protected character")
            << utf8({'e', 0xF900, 0x0301}) << utf8({'e', 0xF900, 0x0301});
        QTest::newRow("runs on both sides normalized")
            << utf8({'a', 0x0323, 0x0302, 0x212B, 'e', 0x0301}) << utf8({0x1EAD, 0x212B, 0x00E9});
        QTest::newRow("repeated protected character")
            << utf8({0x212B, 'x', 0x212B, 0x0301, 0x212B})
            << utf8({0x212B, 'x', 0x212B, 0x0301, 0x212B});
        QTest::newRow("only protected, supplementary too")
            << utf8({0xF900, 0x2F800, 0x1D15E, 0x2FA1D})
            << utf8({0xF900, 0x2F800, 0x1D15E, 0x2FA1D});
        QTest::newRow("Korean conjoining jamo") << utf8({0x1100, 0x1161, 0x11A8}) << utf8({0xAC01});
        QTest::newRow("kana with voiced mark")
            << utf8({0x304B, 0x3099, 0x30CF, 0x309A}) << utf8({0x304C, 0x30D1});
        QTest::newRow("emoji with skin tone untouched")
            << utf8({0x1F44D, 0x1F3FD}) << utf8({0x1F44D, 0x1F3FD});
        // Placeholder indices 1 and 10 differ by a trailing "0": digits after protected
        // characters must never read as a longer index.
        std::string digits;
        // With twelve characters the indices run 0 to 11, so the placeholder for index 1 followed
        // by "0123" spells the stem plus "10123", which begins with the index-10 placeholder.
        const char32_t twelve[] = {0x212B, 0x2126, 0x212A, 0xF900, 0xF901, 0xF902,
                                   0x037E, 0x0387, 0x2000, 0x2001, 0x2329, 0x232A};
        for (char32_t c : twelve)
            digits += utf8({c}) + "0123";
        QTest::newRow("twelve protected characters followed by digits") << digits << digits;
    }
    void examples() {
        QFETCH(std::string, input);
        QFETCH(std::string, expected);
        COMPARE_TEXT(NFC_Safety(input), expected);
    }

    void protectedSetIsFullCompositionExclusion() {
        // Pins the table at 85 ranges covering 1120 code points, so any change to the generated
        // set shows up here before the scan below.
        QCOMPARE(kProtectedRanges.size(), std::size_t{85});
        QCOMPARE(kProtectedCount, std::size_t{1120});
        // Every code point up to U+10FFFF is checked against ICU's Full_Composition_Exclusion
        // property, in both directions: nothing missing and nothing extra.
        for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
            const bool excluded = u_hasBinaryProperty(c, UCHAR_FULL_COMPOSITION_EXCLUSION);
            if (excluded != isProtected(static_cast<char32_t>(c)))
                QFAIL(qPrintable(QStringLiteral("U+%1 disagrees with ICU").arg(c, 4, 16)));
        }
    }

    void randomTextsMatchBothReferences() {
        // An alphabet that exercises composition, reordering, barriers and jamo.
        const std::vector<char32_t> alphabet = {
            'a',    'e',    'A',    'o',     'k',     ' ',    0x00E9, 0x0301, 0x0300, 0x0323,
            0x0302, 0x0308, 0x030A, 0x0344,  0x0340,  0x0341, 0x0343, 0x212B, 0x2126, 0x212A,
            0x037E, 0x0387, 0xF900, 0x2F800, 0x1D15E, 0x0958, 0x093C, 0x0915, 0x0F73, 0x0F71,
            0x0F72, 0x1100, 0x1161, 0x11A8,  0xAC00,  0x304B, 0x3099, 0x1F71, 0x03B1, 0x0313,
            0x1FBE, 0xFB1D, 0x05B4, 0x05D9,  0x1F44D, 0x1F3FB};
        // The fixed seed makes every run draw the same 20000 texts, so a failure can be
        // reproduced.
        std::mt19937 random(20261212);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::uniform_int_distribution<int> length(1, 24);
        for (int round = 0; round < 20000; ++round) {
            std::u32string cps;
            for (int n = length(random); n > 0; --n)
                cps += alphabet[pick(random)];
            const std::string input =
                QString::fromUcs4(cps.data(), static_cast<qsizetype>(cps.size())).toStdString();
            const std::string actual = NFC_Safety(input);
            // The filtered ICU normalizer is checked in every round, whatever the count of
            // protected characters.
            if (actual != filteredReference(input))
                QFAIL(qPrintable("differs from the filtered normalizer on " + codePoints(input)));
            // With more than ten entries one placeholder can be the prefix of another that a
            // neighbouring stem completes; up to ten, the placeholder steps are sound.
            std::set<char32_t> distinct;
            for (char32_t c : cps)
                if (isProtected(c))
                    distinct.insert(c);
            // Rounds with more than ten distinct protected characters are checked only against the
            // filtered normalizer.
            if (distinct.size() <= 10 && actual != placeholderReference(input))
                QFAIL(qPrintable("differs from the placeholder steps on " + codePoints(input)));
        }
    }

    void idempotentAndPlainNfcWithoutProtected() {
        const std::string text = utf8({'e', 0x0301, 0x1100, 0x1161, 'a', 0x0323, 0x0302});
        // The text holds no protected character, so protected NFC must equal plain NFC, composing
        // e with the acute accent, the jamo pair, and a with its two marks.
        QCOMPARE(NFC_Safety(text), NFC(text));
        // Applying protected NFC to its own output must change nothing.
        QCOMPARE(NFC_Safety(NFC_Safety(text)), NFC_Safety(text));
    }

    void forms_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<std::string>("input");
        QTest::addColumn<std::string>("expected");
        QTest::newRow("NFKC ligature") << "NFKC" << utf8({0xFB01}) << std::string("fi");
        QTest::newRow("NFD e acute") << "NFD" << utf8({0x00E9}) << utf8({'e', 0x0301});
        QTest::newRow("NFKD ligature") << "NFKD" << utf8({0xFB01}) << std::string("fi");
        // Plain NFC maps the angstrom sign to U+00C5, unlike protected NFC, which keeps it.
        QTest::newRow("NFC angstrom") << "NFC" << utf8({0x212B}) << utf8({0x00C5});
        // Form names are matched case-sensitively; an unknown or empty name gives an empty string
        // rather than the input.
        QTest::newRow("lower-case name") << "nfc" << utf8({0x00E9}) << std::string();
        QTest::newRow("empty name") << "" << utf8({0x00E9}) << std::string();
        QTest::newRow("empty text") << "NFC" << std::string() << std::string();
    }
    void forms() {
        QFETCH(QString, form);
        QFETCH(std::string, input);
        QFETCH(std::string, expected);
        COMPARE_TEXT(Form(form.toStdString(), input), expected);
    }

    void uuidIsFreshUpperCaseCanonical() {
        // Static so that the pattern is compiled once; it accepts only upper-case hex in
        // 8-4-4-4-12 groups.
        static const QRegularExpression canonical(
            "^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
        std::set<std::string> seen;
        for (int i = 0; i < 100; ++i) {
            const std::string id = GetUUID();
            QVERIFY2(canonical.match(QString::fromStdString(id)).hasMatch(), id.c_str());
            // insert reports false for a duplicate, so all 100 identifiers must differ.
            QVERIFY(seen.insert(id).second);
        }
    }
};

QTEST_APPLESS_MAIN(ProtectedNfcTest)
#include "test_protected_nfc.moc"
