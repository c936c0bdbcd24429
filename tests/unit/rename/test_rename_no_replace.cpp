// Renaming that never replaces a name, with renameat2 and with the fallback that file systems
// without RENAME_NOREPLACE get: files, folders and symbolic links move; an existing name of
// any kind stops the rename and leaves both names as they were; a file saved under the old
// name between the fallback's two steps stays; what an interrupted rename left is completed.

#include "tools/rename/RenameNoReplace.h"

#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using RenameNoReplace::Method;

Q_DECLARE_METATYPE(Method)

namespace {

ino_t inode(int dir, const char* name) {
    struct stat st;
    return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_ino : 0;
}

std::string linkText(int dir, const char* name) {
    char buffer[256];
    const ssize_t n = ::readlinkat(dir, name, buffer, sizeof buffer);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

// Each kind of entry the tests make, under a name.
enum Kind { File, Folder, FolderWithContents, Link, DanglingLink };

bool make(int dir, const char* name, Kind kind) {
    switch (kind) {
    case File: {
        const int fd = ::openat(dir, name, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        return fd >= 0 && ::write(fd, name, 1) == 1 && ::close(fd) == 0;
    }
    case Folder:
        return ::mkdirat(dir, name, 0755) == 0;
    case FolderWithContents: {
        if (::mkdirat(dir, name, 0755) != 0)
            return false;
        const std::string inside = std::string(name) + "/inside";
        return make(dir, inside.c_str(), File);
    }
    case Link:
        return ::symlinkat(".", dir, name) == 0; // a link to a folder: never followed
    case DanglingLink:
        return ::symlinkat("nowhere", dir, name) == 0;
    }
    return false;
}

} // namespace

class RenameNoReplaceTest : public QObject {
    Q_OBJECT
private slots:
    void renames_data() {
        QTest::addColumn<Method>("method");
        QTest::addColumn<int>("kind");
        const std::pair<const char*, Method> methods[] = {{"renameat2", Method::Automatic},
                                                          {"fallback", Method::Fallback}};
        const std::pair<const char*, Kind> kinds[] = {{"file", File},
                                                      {"folder with contents", FolderWithContents},
                                                      {"link to a folder", Link},
                                                      {"dangling link", DanglingLink}};
        for (auto [methodName, method] : methods)
            for (auto [kindName, kind] : kinds)
                QTest::addRow("%s, %s", methodName, kindName) << method << int(kind);
    }
    void renames() {
        QFETCH(Method, method);
        QFETCH(int, kind);
        QTemporaryDir tmp;
        const int dir = ::open(QFile::encodeName(tmp.path()).constData(), O_PATH | O_DIRECTORY);
        QVERIFY(dir >= 0);
        QVERIFY(make(dir, "old", Kind(kind)));
        const ino_t before = inode(dir, "old");
        const std::string link = linkText(dir, "old");

        QCOMPARE(RenameNoReplace::rename(dir, "old", "new", method), 0);
        QCOMPARE(inode(dir, "old"), ino_t{0});
        QCOMPARE(inode(dir, "new"), before);
        QCOMPARE(linkText(dir, "new"), link);
        if (kind == FolderWithContents)
            QVERIFY(inode(dir, "new/inside") != 0);
        QCOMPARE(RenameNoReplace::rename(dir, "gone", "other", method), ENOENT);
        ::close(dir);
    }

    void neverReplaces_data() {
        QTest::addColumn<Method>("method");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const std::pair<const char*, Method> methods[] = {{"renameat2", Method::Automatic},
                                                          {"fallback", Method::Fallback}};
        // An empty folder matters most: a plain rename of a folder replaces one.
        const std::tuple<const char*, Kind, Kind> cases[] = {
            {"file onto file", File, File},
            {"folder onto empty folder", Folder, Folder},
            {"folder onto file", FolderWithContents, File},
            {"file onto dangling link", File, DanglingLink},
            {"link onto folder", Link, FolderWithContents},
        };
        for (auto [methodName, method] : methods)
            for (auto [caseName, from, to] : cases)
                QTest::addRow("%s, %s", methodName, caseName) << method << int(from) << int(to);
    }
    void neverReplaces() {
        QFETCH(Method, method);
        QFETCH(int, from);
        QFETCH(int, to);
        QTemporaryDir tmp;
        const int dir = ::open(QFile::encodeName(tmp.path()).constData(), O_PATH | O_DIRECTORY);
        QVERIFY(dir >= 0);
        QVERIFY(make(dir, "old", Kind(from)));
        QVERIFY(make(dir, "new", Kind(to)));
        const ino_t oldInode = inode(dir, "old"), newInode = inode(dir, "new");

        QCOMPARE(RenameNoReplace::rename(dir, "old", "new", method), EEXIST);
        QCOMPARE(inode(dir, "old"), oldInode);
        QCOMPARE(inode(dir, "new"), newInode);
        ::close(dir);
    }

    // Another program saves under the old name (a rename over it, as editors save) between
    // the link and the unlink: its file stays under the old name, and the new name goes.
    void keepsWhatAnotherProgramSavedMeanwhile() {
        QTemporaryDir tmp;
        const int dir = ::open(QFile::encodeName(tmp.path()).constData(), O_PATH | O_DIRECTORY);
        QVERIFY(dir >= 0);
        QVERIFY(make(dir, "old", File));
        ino_t saved = 0;
        RenameNoReplace::setBetweenStepsHook([&] {
            if (make(dir, "save.tmp", File) && ::renameat(dir, "save.tmp", dir, "old") == 0)
                saved = inode(dir, "old");
        });
        const int result = RenameNoReplace::rename(dir, "old", "new", Method::Fallback);
        RenameNoReplace::setBetweenStepsHook({});
        QVERIFY(saved != 0);
        QCOMPARE(result, RenameNoReplace::kReplacedMeanwhile);
        QCOMPARE(inode(dir, "old"), saved);
        QCOMPARE(inode(dir, "new"), ino_t{0});
        ::close(dir);
    }

    // What a fallback killed between its steps leaves: both names of one file, or an empty
    // folder with no permissions beside the folder. A rerun, with either method, completes.
    void completesAnInterruptedRename_data() {
        QTest::addColumn<Method>("method");
        QTest::addColumn<bool>("folder");
        const std::pair<const char*, Method> methods[] = {{"renameat2", Method::Automatic},
                                                          {"fallback", Method::Fallback}};
        for (auto [methodName, method] : methods) {
            QTest::addRow("%s, file with both names", methodName) << method << false;
            QTest::addRow("%s, folder beside its placeholder", methodName) << method << true;
        }
    }
    void completesAnInterruptedRename() {
        QFETCH(Method, method);
        QFETCH(bool, folder);
        QTemporaryDir tmp;
        const int dir = ::open(QFile::encodeName(tmp.path()).constData(), O_PATH | O_DIRECTORY);
        QVERIFY(dir >= 0);
        QVERIFY(make(dir, "old", folder ? FolderWithContents : File));
        if (folder)
            QVERIFY(::mkdirat(dir, "new", 0) == 0);
        else
            QVERIFY(::linkat(dir, "old", dir, "new", 0) == 0);
        const ino_t before = inode(dir, "old");
        QVERIFY(RenameNoReplace::isUnfinished(dir, "old", "new"));

        QCOMPARE(RenameNoReplace::rename(dir, "old", "new", method), 0);
        QCOMPARE(inode(dir, "old"), ino_t{0});
        QCOMPARE(inode(dir, "new"), before);
        ::close(dir);
    }
};

QTEST_APPLESS_MAIN(RenameNoReplaceTest)
#include "test_rename_no_replace.moc"
