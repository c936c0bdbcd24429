// Unicode's normalization conformance file, every line through all four forms, and
// protected NFC equal to plain NFC on every string that holds no protected character.

#include "text/ProtectedCharacters.h"
#include "text/UnicodeNormalization.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace UnicodeNormalization;

class ConformanceTest : public QObject {
    Q_OBJECT
private slots:
    void allLines() {
        // The path comes from the NORMALIZATION_TEST environment variable; when it is unset the
        // path is empty, QFile::exists is false and the test fails rather than being skipped.
        const QString path = qEnvironmentVariable("NORMALIZATION_TEST");
        if (!QFile::exists(path))
            QFAIL(qPrintable("missing " + path + " (Debian package unicode-data)"));
        // The file is bzip2-compressed, so it is unpacked by running bzcat and reading all of its
        // standard output once it finishes, within a 60 second limit.
        QProcess bzcat;
        bzcat.start("bzcat", {path});
        QVERIFY(bzcat.waitForFinished(60000));
        const QList<QByteArray> lines = bzcat.readAllStandardOutput().split('\n');

        int checked = 0;
        int comparedWithPlain = 0;
        for (const QByteArray& raw : lines) {
            // Text after '#' is a comment, and lines starting with '@' hold no test data, so both
            // are dropped before the fields are read.
            const QByteArray line = raw.left(raw.indexOf('#')).trimmed();
            if (line.isEmpty() || line.startsWith('@'))
                continue;
            std::array<std::string, 5> c;
            const QList<QByteArray> fields = line.split(';');
            QVERIFY(fields.size() >= 5);
            // Each of the first five columns is a space-separated list of hex code points; it is
            // turned into a UTF-8 string so it can be passed to Form and NFC_Safety.
            for (int i = 0; i < 5; ++i) {
                std::u32string cps;
                for (const QByteArray& hex : fields[i].trimmed().split(' '))
                    cps += static_cast<char32_t>(hex.toUInt(nullptr, 16));
                c[i] =
                    QString::fromUcs4(cps.data(), static_cast<qsizetype>(cps.size())).toStdString();
            }
            // Applies the named form to each listed column and fails at the first mismatch,
            // reporting the column 1-based as the file numbers it.
            const auto expect = [&](const char* form, int column, std::initializer_list<int> from) {
                for (int f : from)
                    if (Form(form, c[f]) != c[column])
                        QFAIL(qPrintable(QString("%1 of column %2 on line: %3")
                                             .arg(form)
                                             .arg(f + 1)
                                             .arg(QString::fromLatin1(line))));
            };
            // These six calls are the file's stated invariants; for example, NFC of c1, c2 and c3
            // must all equal c2, and NFC of c4 and c5 must equal c4.
            expect("NFC", 1, {0, 1, 2});
            expect("NFC", 3, {3, 4});
            expect("NFD", 2, {0, 1, 2});
            expect("NFD", 4, {3, 4});
            expect("NFKC", 3, {0, 1, 2, 3, 4});
            expect("NFKD", 4, {0, 1, 2, 3, 4});
            for (const std::string& s : c) {
                const std::u32string cps = QString::fromStdString(s).toStdU32String();
                // Only strings with no protected character are compared, since protected NFC is
                // meant to leave those characters alone where plain NFC may change them.
                if (std::none_of(cps.begin(), cps.end(), isProtected)) {
                    if (NFC_Safety(s) != NFC(s))
                        QFAIL(qPrintable("protected NFC differs from NFC on: " +
                                         QString::fromLatin1(line)));
                    ++comparedWithPlain;
                }
            }
            ++checked;
        }
        // Guards against a truncated or empty bzcat output, which would otherwise pass with
        // nothing checked.
        QVERIFY2(checked > 19000, qPrintable(QString::number(checked)));
        qInfo("%d lines, %d strings compared with plain NFC", checked, comparedWithPlain);
    }
};

QTEST_APPLESS_MAIN(ConformanceTest)
#include "test_normalization_conformance.moc"
