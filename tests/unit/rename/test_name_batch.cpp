// The packed names of one folder: every name and its folder flag come back in order, across
// blocks; the new names that more than one old name would take are found, and only those.

#include "tools/rename/NameBatch.h"

#include <QTest>
#include <string>
#include <vector>

class NameBatchTest : public QObject {
    Q_OBJECT
private slots:
    void keepsEveryNameInOrder() {
        NameBatch batch;
        std::vector<std::pair<std::string, bool>> added;
        // Enough long names for several blocks of 1 MiB.
        for (int i = 0; i < 20000; ++i) {
            added.emplace_back(std::string(200, char('a' + i % 26)) + std::to_string(i),
                               i % 3 == 0);
            batch.add(added.back().first, added.back().second);
        }
        std::vector<std::pair<std::string, bool>> back;
        batch.forEach([&](std::string_view name, bool folder) { back.emplace_back(name, folder); });
        QCOMPARE(batch.size(), added.size());
        QVERIFY(back == added);
    }

    void findsSharedTargets_data() {
        QTest::addColumn<QStringList>("newNames");
        QTest::addColumn<QStringList>("shared");
        QTest::newRow("all different") << QStringList{"a", "b", "c"} << QStringList{};
        QTest::newRow("one pair") << QStringList{"a", "b", "a"} << QStringList{"a"};
        QTest::newRow("three of one") << QStringList{"x", "x", "y", "x"} << QStringList{"x"};
        QTest::newRow("two pairs") << QStringList{"p", "q", "q", "p", "r"} << QStringList{"p", "q"};
        QTest::newRow("one name") << QStringList{"only"} << QStringList{};
    }
    void findsSharedTargets() {
        QFETCH(QStringList, newNames);
        QFETCH(QStringList, shared);
        const SharedTargets targets(static_cast<std::size_t>(newNames.size()),
                                    [&](const auto& take) {
                                        for (const QString& name : newNames)
                                            take(name.toStdString());
                                    });
        for (const QString& name : newNames)
            QCOMPARE(targets.isShared(name.toStdString()), shared.contains(name));
        QVERIFY(!targets.isShared("not there"));
    }
};

QTEST_APPLESS_MAIN(NameBatchTest)
#include "test_name_batch.moc"
