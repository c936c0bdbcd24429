// The regular-expression helpers: matching, code-point positions, and compile errors.

#include "tests/unit/text/TextTestUtil.h"
#include "text/ProtectedCharacters.h"
#include "text/RegEx_MBS.h"

using namespace RegEx_MBS;

class RegExTest : public QObject {
    Q_OBJECT
    QStringList reported;

private slots:
    // Runs before each test function, so every test starts with an empty list and a reporter that
    // records each error message.
    void init() {
        reported.clear();
        setErrorReporter([this](const std::string& m) { reported << QString::fromStdString(m); });
    }

    void match_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("caseless");
        QTest::addColumn<bool>("expected");
        // An empty text or an empty pattern gives false and, as match checks, reports no error.
        QTest::newRow("empty text") << std::string() << "a" << false << false;
        QTest::newRow("empty pattern") << std::string("abc") << "" << false << false;
        QTest::newRow("case counts") << std::string("abc") << "B" << false << false;
        QTest::newRow("caseless") << std::string("abc") << "B" << true << true;
        // \p{M} matches a combining mark such as U+0301 but not the precomposed U+00E9, which is a
        // letter.
        QTest::newRow("mark after e") << utf8({'e', 0x0301}) << "\\p{M}" << false << true;
        QTest::newRow("precomposed is no mark") << utf8({0x00E9}) << "\\p{M}" << false << false;
        // The \x{...} escapes name code points, so the range is matched on code points rather than
        // on UTF-8 bytes.
        const QString skin = "[\\x{1F3FB}-\\x{1F3FF}]";
        QTest::newRow("lightest tone alone") << utf8({0x1F3FB}) << skin << false << true;
        QTest::newRow("darkest tone after emoji")
            << utf8({0x1F44D, 0x1F3FF}) << skin << false << true;
        QTest::newRow("emoji without tone")
            << utf8({0x1F44D, 0x1F600, 0x2764}) << skin << false << false;
        // ^ and $ match at line breaks, including after CRLF, so "two" on the second line matches.
        QTest::newRow("multiline anchors") << std::string("one\r\ntwo") << "^two$" << false << true;
        // Ill-formed UTF-8 gives false without reporting an error.
        QTest::newRow("ill-formed text is no match")
            << std::string("a\xFF") << "a" << false << false;
    }
    void match() {
        QFETCH(std::string, text);
        QFETCH(QString, pattern);
        QFETCH(bool, caseless);
        QFETCH(bool, expected);
        QCOMPARE(RegExMBS_Match(text, pattern.toStdString(), caseless), expected);
        // None of these rows may report an error, including the empty pattern and the ill-formed
        // text.
        QVERIFY(reported.isEmpty());
    }

    void matchStr_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<std::string>("expected");
        // Each U+00E9 takes two bytes, so byte and code-point offsets differ: start 2 lands on the
        // second é, and the first digit found from there is "2".
        const std::string digits = utf8({0x00E9, '1', 0x00E9, '2'});
        QTest::newRow("first digit") << digits << "\\d" << qint64(0) << std::string("1");
        QTest::newRow("start counts code points")
            << digits << "\\d" << qint64(2) << std::string("2");
        // A start at or past the text's four code points finds nothing and returns an empty
        // string.
        QTest::newRow("start at the end") << digits << "\\d" << qint64(4) << std::string();
        QTest::newRow("start past the end") << digits << "\\d" << qint64(99) << std::string();
        // Both U+212B and U+2126 are protected; the result is U+212B because it comes first in the
        // text, even though U+2126 is the lower code point.
        QTest::newRow("leftmost, not lowest")
            << utf8({'x', 0x212B, 0x2126})
            << QString::fromUtf8(UnicodeNormalization::kProtectedCharacterClass.data()) << qint64(0)
            << utf8({0x212B});
        // x* matches the empty string at position 0, which is returned as empty, so it cannot be
        // told apart from no match.
        QTest::newRow("empty match counts as none")
            << std::string("abc") << "x*" << qint64(0) << std::string();
        QTest::newRow("empty text") << std::string() << "a" << qint64(0) << std::string();
    }
    void matchStr() {
        QFETCH(std::string, text);
        QFETCH(QString, pattern);
        QFETCH(qint64, start);
        QFETCH(std::string, expected);
        COMPARE_TEXT(RegExMBS_MatchStr(text, pattern.toStdString(), start, false), expected);
    }

    void badPatternIsReported() {
        // "(" does not compile; each of the two calls reports once, so two messages are expected.
        QCOMPARE(RegExMBS_Match("abc", "(", false), false);
        QCOMPARE(RegExMBS_MatchStr("abc", "(", 0, false), std::string());
        QCOMPARE(reported.size(), 2);
        // "RegEx Error: \n" is 14 characters, so the size check requires some error text after the
        // prefix.
        QVERIFY2(reported[0].startsWith("RegEx Error: \n") && reported[0].size() > 14,
                 qPrintable(reported[0]));
    }
};

QTEST_APPLESS_MAIN(RegExTest)
#include "test_regex.moc"
