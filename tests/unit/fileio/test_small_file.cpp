// Reading a small file whole without blocking: what is read, and what is refused, for each
// kind of thing that may stand where the file should be.

#include "fileio/SmallFile.h"
#include "fileio/WriteAll.h"

#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using FileIo::Links;
using FileIo::SmallFile;
// Registers SmallFile::Status and Links as metatypes, so the data table can hold them as columns
// and the test can take them back with QFETCH.
Q_DECLARE_METATYPE(SmallFile::Status)
Q_DECLARE_METATYPE(Links)

namespace {

// The size limit passed to readSmallFile; the rows build files of exactly 16 and 17 bytes, so 16
// must be read whole and 17 must come back as TooLarge.
constexpr std::size_t kLimit = 16;

// Creates or truncates the file with mode 0600 and writes the whole text; true only if the open,
// the write and the close all succeed. When open fails, fd is -1, written is false and close(-1)
// fails too, so the result is false either way.
bool writeFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool written = fd >= 0 && FileIo::writeAll(fd, text);
    return ::close(fd) == 0 && written;
}

} // namespace

// Reads one path per row with the limit and the row's link policy, checking the status, the bytes
// and, for a failure, the errno.
class SmallFileTest : public QObject {
    Q_OBJECT

private slots:
    // The "what" column tells the test what to build at the path: "file:" followed by the file's
    // contents, or one of the words dangling, link, folder, fifo or device; "nothing" matches none
    // of them, so the path is left absent.
    void reads_a_small_regular_file_and_refuses_the_rest_data() {
        QTest::addColumn<QString>("what"); // what stands at the path
        QTest::addColumn<Links>("links");
        QTest::addColumn<SmallFile::Status>("status");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a file") << "file:some text" << Links::Refuse << SmallFile::Status::Read
                                << QByteArray("some text");
        QTest::newRow("an empty file")
            << "file:" << Links::Refuse << SmallFile::Status::Read << QByteArray();
        QTest::newRow("a file at the limit")
            << "file:" + QString(int(kLimit), 'x') << Links::Refuse << SmallFile::Status::Read
            << QByteArray(int(kLimit), 'x');
        QTest::newRow("a file past the limit")
            << "file:" + QString(int(kLimit) + 1, 'x') << Links::Refuse
            << SmallFile::Status::TooLarge << QByteArray();
        QTest::newRow("nothing") << "nothing" << Links::Refuse << SmallFile::Status::Missing
                                 << QByteArray();
        QTest::newRow("a link to nothing, followed")
            << "dangling" << Links::Follow << SmallFile::Status::Missing << QByteArray();
        QTest::newRow("a link, followed")
            << "link" << Links::Follow << SmallFile::Status::Read << QByteArray("target");
        QTest::newRow("a link, refused")
            << "link" << Links::Refuse << SmallFile::Status::Failed << QByteArray();
        QTest::newRow("a folder") << "folder" << Links::Follow << SmallFile::Status::NotRegular
                                  << QByteArray();
        // Opening a named pipe for reading would wait for a writer: it must not.
        QTest::newRow("a named pipe")
            << "fifo" << Links::Follow << SmallFile::Status::NotRegular << QByteArray();
        QTest::newRow("a device") << "device" << Links::Follow << SmallFile::Status::NotRegular
                                  << QByteArray();
    }

    // Each row gets a fresh temporary folder, in which the thing under test is always named "f"
    // and a link's target is named "target".
    void reads_a_small_regular_file_and_refuses_the_rest() {
        QFETCH(QString, what);
        QFETCH(Links, links);
        QFETCH(SmallFile::Status, status);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Not const: the device row reads /dev/zero instead of a file in the temporary folder.
        std::string path = dir.filePath(QStringLiteral("f")).toStdString();
        const std::string target = dir.filePath(QStringLiteral("target")).toStdString();
        // mid(5) drops the five characters of "file:", leaving the contents to write.
        if (what.startsWith(QLatin1String("file:")))
            QVERIFY(writeFile(path, what.mid(5).toStdString()));
        else if (what == QLatin1String("dangling"))
            QCOMPARE(::symlink(target.c_str(), path.c_str()), 0);
        else if (what == QLatin1String("link"))
            QVERIFY(writeFile(target, "target") && ::symlink(target.c_str(), path.c_str()) == 0);
        else if (what == QLatin1String("folder"))
            QCOMPARE(::mkdir(path.c_str(), 0700), 0);
        else if (what == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        else if (what == QLatin1String("device"))
            path = "/dev/zero";

        const SmallFile file = FileIo::readSmallFile(path, kLimit, links);
        QCOMPARE(file.status, status);
        QCOMPARE(QByteArray::fromStdString(file.bytes), bytes);
        // Only a Failed status carries an errno worth checking, and the row that refuses a link
        // expects ELOOP.
        if (status == SmallFile::Status::Failed)
            QCOMPARE(file.error, ELOOP);
    }
};

// No QApplication is built, because nothing here needs an event loop.
QTEST_APPLESS_MAIN(SmallFileTest)
#include "test_small_file.moc"
