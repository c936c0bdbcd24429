// A dry run kept as a plan and renamed later: what the plan lists is renamed, contents before
// their folder; whatever changed on disk in between is skipped with the reason, and a name
// that was not listed is never renamed.

#include "tools/rename/NameConverter.h"
#include "tools/rename/RenamePlan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>

using RenamePlan::Entry;

namespace {

// Decomposed "é" and its composed form.
const QString kE = QStringLiteral("e\u0301");
const QString kComposedE = QStringLiteral("\u00E9");

bool makeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(path.toUtf8()) > 0;
}

// Every path under `root`, relative to it, sorted.
QStringList tree(const QString& root) {
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(root).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

// What happens on disk between the dry run and the rename.
enum class Meanwhile { Nothing, FileDeleted, FileReplaced, NewDecomposedFile, ComposedNameTaken };

} // namespace

Q_DECLARE_METATYPE(Meanwhile)

class RenamePlanTest : public QObject {
    Q_OBJECT
private slots:
    void appliesWhatWasListed_data() {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<QStringList>("after"); // the tree once renamed
        QTest::addColumn<int>("renamed");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("skippedWhy"); // part of the reason of a skip made by apply
        // The tree of each row: "Cafe\u0301/re\u0301sume\u0301.txt", "menu-e\u0301.txt"
        // beside an existing "menu-é.txt" (skipped in the dry run already) and "plain.txt".
        const QStringList done = {
            "Caf" + kComposedE,
            "Caf" + kComposedE + "/r" + kComposedE + "sum" + kComposedE + ".txt",
            "menu-" + kComposedE + ".txt", "menu-" + kE + ".txt", "plain.txt"};
        QTest::newRow("nothing changed") << Meanwhile::Nothing << done << 2 << 0 << QString();
        QStringList withoutFile = done;
        withoutFile.removeAt(1);
        QTest::newRow("a listed file deleted") << Meanwhile::FileDeleted << withoutFile << 1 << 1
                                               << QString(RenamePlan::kChangedSince);
        QStringList replaced = done;
        replaced[1] = "Caf" + kComposedE + "/r" + kE + "sum" + kE + ".txt";
        replaced.sort();
        QTest::newRow("a listed file replaced by another")
            << Meanwhile::FileReplaced << replaced << 1 << 1 << QString(RenamePlan::kChangedSince);
        QStringList added = done;
        added << "Caf" + kComposedE + "/n" + kE + ".txt";
        added.sort();
        QTest::newRow("a new decomposed file")
            << Meanwhile::NewDecomposedFile << added << 2 << 0 << QString();
        QStringList both = done;
        both << "Caf" + kComposedE + "/r" + kE + "sum" + kE + ".txt";
        both.sort();
        QTest::newRow("the composed name taken meanwhile")
            << Meanwhile::ComposedNameTaken << both << 1 << 1 << QStringLiteral("already exists");
    }
    void appliesWhatWasListed() {
        QFETCH(Meanwhile, meanwhile);
        QFETCH(QStringList, after);
        QFETCH(int, renamed);
        QFETCH(int, skipped);
        QFETCH(QString, skippedWhy);
        QTemporaryDir tmp;
        const QString root = tmp.path();
        const QString folder = root + "/Caf" + kE;
        const QString file = folder + "/r" + kE + "sum" + kE + ".txt";
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(makeFile(file));
        QVERIFY(makeFile(root + "/menu-" + kE + ".txt"));
        QVERIFY(makeFile(root + "/menu-" + kComposedE + ".txt"));
        QVERIFY(makeFile(root + "/plain.txt"));

        const NameConverter converter("", false);
        const std::atomic<bool> stop{false};
        const RenamePlan::Listing plan =
            RenamePlan::dryRun(converter, {QFile::encodeName(root).toStdString()}, stop);
        QCOMPARE(plan.count(Entry::Kind::Rename), std::size_t{2});
        QCOMPARE(plan.count(Entry::Kind::Skipped), std::size_t{1}); // menu-é exists
        QVERIFY(!plan.stopped);
        // The contents before their folder, with the code points that change.
        QCOMPARE(QString::fromStdString(plan.entries.front().path), file);
        QCOMPARE(QString::fromStdString(plan.entries.back().newPath), root + "/Caf" + kComposedE);
        QCOMPARE(plan.entries.back().differences, std::string("U+0065 U+0301 \u2192 U+00E9"));
        QCOMPARE(tree(root).size(), 5); // a dry run changes nothing

        switch (meanwhile) {
        case Meanwhile::Nothing:
            break;
        case Meanwhile::FileDeleted:
            QVERIFY(QFile::remove(file));
            break;
        case Meanwhile::FileReplaced: {
            QVERIFY(QFile::remove(file));
            QVERIFY(makeFile(file));
            // The new file often gets the old one's inode number; its birth tells them apart.
            struct statx st;
            if (::statx(AT_FDCWD, QFile::encodeName(file).constData(), 0, STATX_BTIME, &st) != 0 ||
                (st.stx_mask & STATX_BTIME) == 0)
                QSKIP("the file system keeps no birth time");
            break;
        }
        case Meanwhile::NewDecomposedFile:
            QVERIFY(makeFile(folder + "/n" + kE + ".txt"));
            break;
        case Meanwhile::ComposedNameTaken:
            QVERIFY(makeFile(folder + "/r" + kComposedE + "sum" + kComposedE + ".txt"));
            break;
        }

        const RenamePlan::Listing outcome = RenamePlan::apply(converter, plan);
        QCOMPARE(int(outcome.count(Entry::Kind::Rename)), renamed);
        QCOMPARE(int(outcome.count(Entry::Kind::Skipped)), skipped);
        QCOMPARE(outcome.count(Entry::Kind::Failed), std::size_t{0});
        for (const Entry& entry : outcome.entries)
            if (entry.kind == Entry::Kind::Skipped) {
                QCOMPARE(QString::fromStdString(entry.path), file);
                QVERIFY2(QString::fromStdString(entry.why).contains(skippedWhy), entry.why.c_str());
            }
        after.sort();
        QCOMPARE(tree(root), after);
    }

    void stopEndsTheDryRunEarly() {
        QTemporaryDir tmp;
        QVERIFY(makeFile(tmp.path() + "/e" + kE));
        const std::atomic<bool> stop{true};
        const RenamePlan::Listing plan = RenamePlan::dryRun(
            NameConverter("", false), {QFile::encodeName(tmp.path()).toStdString()}, stop);
        QVERIFY(plan.stopped);
        QCOMPARE(plan.count(Entry::Kind::Rename), std::size_t{0});
    }

    void changesAreStretchesOfCodePoints() {
        const NameConverter converter("", false);
        const std::string before = QStringLiteral("Cafe\u0301 \uFA67 \u1100\u1161").toStdString();
        const std::vector<NameConverter::Change> changes =
            converter.changes(before, converter.convert(before));
        QCOMPARE(changes.size(), std::size_t{2}); // U+FA67 is kept
        QCOMPARE(changes[0].from, std::u32string(U"e\u0301"));
        QCOMPARE(changes[0].to, std::u32string(U"\u00E9"));
        QCOMPARE(changes[1].from, std::u32string(U"\u1100\u1161"));
        QCOMPARE(changes[1].to, std::u32string(U"\uAC00"));
    }
};

QTEST_GUILESS_MAIN(RenamePlanTest)
#include "test_rename_plan.moc"
