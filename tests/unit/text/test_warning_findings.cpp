// Where the warnings' patterns match: each character found, the one before it, its place in
// characters (not bytes), the first few kept and all counted.

#include "tests/unit/text/TextTestUtil.h"
#include "text/ConversionWarnings.h"
#include "text/WarningFindings.h"

using ConversionWarnings::Finding;
using ConversionWarnings::Findings;

class WarningFindingsTest : public QObject {
    Q_OBJECT

    // "U+0301 after U+0071 at 2" for each finding kept, then the count.
    static QString describe(const Findings& findings) {
        // findings.first holds only the findings kept, while count counts every match, so the
        // output shows both.
        QStringList parts;
        for (const Finding& f : findings.first)
            parts << QStringLiteral("%1 after %2 at %3")
                         .arg(codePoints(utf8({f.codePoint})),
                              f.before ? codePoints(utf8({f.before})) : QStringLiteral("start"))
                         .arg(f.position);
        parts << QStringLiteral("count %1").arg(findings.count);
        return parts.join(QStringLiteral("; "));
    }

private slots:
    void findMatches_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<bool>("emoji"); // which pattern: the skin tones or the marks
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("expected");
        // Neither the precomposed U+00E9 nor the kana U+304B is a combining mark, so nothing is
        // found.
        QTest::newRow("no mark") << utf8({'a', 0x00E9, 0x304B}) << false << 3 << "count 0";
        // Positions are 1-based code-point counts: q is second and the mark third.
        QTest::newRow("mark after a letter")
            << utf8({'a', 'q', 0x0301}) << false << 3 << "U+0301 after U+0071 at 3; count 1";
        // Each kana takes three bytes, so the mark begins at byte 7, yet it is reported at 3.
        QTest::newRow("positions count characters, not bytes")
            << utf8({0x304B, 0x304B, 0x309A}) << false << 3 << "U+309A after U+304B at 3; count 1";
        QTest::newRow("mark at the start")
            << utf8({0x0301, 'a'}) << false << 3 << "U+0301 after start at 1; count 1";
        // A mark directly after another mark reports that mark, not the letter, as its
        // predecessor.
        QTest::newRow("two marks in a row")
            << utf8({'q', 0x0301, 0x0323}) << false << 3
            << "U+0301 after U+0071 at 2; U+0323 after U+0301 at 3; count 2";
        // With keep at 2, only the first two of the three matches are listed, while the count
        // still says 3.
        QTest::newRow("the first few kept, all counted")
            << utf8({'q', 0x0301, 'q', 0x0301, 'q', 0x0301}) << false << 2
            << "U+0301 after U+0071 at 2; U+0301 after U+0071 at 4; count 3";
        QTest::newRow("skin tone after its emoji")
            << utf8({'x', 0x1F44D, 0x1F3FD}) << true << 3 << "U+1F3FD after U+1F44D at 3; count 1";
        QTest::newRow("marks are no skin tones") << utf8({'q', 0x0301}) << true << 3 << "count 0";
        QTest::newRow("empty text") << std::string() << false << 3 << "count 0";
    }
    void findMatches() {
        QFETCH(std::string, text);
        QFETCH(bool, emoji);
        QFETCH(int, keep);
        QFETCH(QString, expected);
        // The emoji flag picks the skin-tone pattern, otherwise the combining-mark pattern.
        const auto pattern = emoji ? ConversionWarnings::kEmojiModifierPattern
                                   : ConversionWarnings::kCombiningPattern;
        // keep is stored as int in the table and converted to size_t for findMatches.
        QCOMPARE(describe(ConversionWarnings::findMatches(text, pattern, std::size_t(keep))),
                 expected);
    }
};

QTEST_APPLESS_MAIN(WarningFindingsTest)
#include "test_warning_findings.moc"
