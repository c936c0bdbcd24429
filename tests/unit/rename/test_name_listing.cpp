// What the rename window lists: the folder its paths are shown below, and each stretch that
// changes with the characters that show nothing on their own written as code points.

#include "ui/rename/NameListing.h"

#include <QTest>

// Each _data slot feeds its test slot one row at a time; the rows fix, by example, what
// NameListing::commonFolder and NameListing::changeText return.
class NameListingTest : public QObject {
    Q_OBJECT
private slots:
    // The expected folder always ends in a slash and is cut only at whole path components.
    // "/home/user/a" and "/home/u/b" share the characters "/home/u", yet they give "/home/". A
    // folder given with a trailing slash yields its parent, not itself. A path with no slash makes
    // the result "".
    void commonFolder_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("folder");
        QTest::newRow("one file") << QStringList{"/home/u/a.txt"} << "/home/u/";
        QTest::newRow("a folder with a slash") << QStringList{"/home/u/dir/"} << "/home/u/";
        QTest::newRow("siblings") << QStringList{"/home/u/a", "/home/u/b"} << "/home/u/";
        QTest::newRow("whole names only") << QStringList{"/home/user/a", "/home/u/b"} << "/home/";
        QTest::newRow("a deeper one") << QStringList{"/d/a/b/c", "/d/x"} << "/d/";
        QTest::newRow("no folder part") << QStringList{"a", "/d/x"} << "";
        QTest::newRow("the root") << QStringList{"/a", "/b"} << "/";
    }
    void commonFolder() {
        QFETCH(QStringList, paths);
        QFETCH(QString, folder);
        // commonFolder takes std::vector<std::string>, so the QStrings are converted to UTF-8 here
        // and the result is converted back for the comparison.
        std::vector<std::string> given;
        for (const QString& path : paths)
            given.push_back(path.toStdString());
        QCOMPARE(QString::fromStdString(NameListing::commonFolder(given)), folder);
    }

    // The shown text joins the "from" code points with " + ", then an arrow, then the result.
    // Letters that show on their own (e, か, the two jamo) appear as themselves. Combining marks
    // and the soft hyphen appear as U+ codes. An empty result appears as ∅.
    void changeText_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a mark") << "e\u0301"
                                << "\u00E9"
                                << "e + U+0301 \u2192 \u00E9";
        QTest::newRow("kana") << "\u304B\u3099"
                              << "\u304C"
                              << "\u304B + U+3099 \u2192 \u304C";
        QTest::newRow("jamo") << "\u1100\u1161"
                              << "\uAC00"
                              << "\u1100 + \u1161 \u2192 \uAC00";
        QTest::newRow("two marks") << "a\u0323\u0302"
                                   << "\u1EAD"
                                   << "a + U+0323 + U+0302 \u2192 \u1EAD";
        QTest::newRow("nothing left") << "\u00AD"
                                      << ""
                                      << "U+00AD \u2192 \u2205";
    }
    void changeText() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, shown);
        // Change holds UTF-32 strings, so each QString is turned into code points first. A mark
        // such as U+0301 then counts as one element of its own.
        const NameConverter::Change change{from.toStdU32String(), to.toStdU32String()};
        QCOMPARE(NameListing::changeText(change), shown);
    }
};

QTEST_GUILESS_MAIN(NameListingTest)
#include "test_name_listing.moc"
