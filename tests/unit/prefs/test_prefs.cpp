// The preference store against real files in a temporary $XDG_CONFIG_HOME.

#include "prefs/LiveSettings.h"
#include "prefs/Preferences.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using Preferences::PrefsClass;

namespace {

// One name serves both the folder under XDG_CONFIG_HOME and the file in it:
// <home>/tovalin-dove/tovalin-dove.pref.
const QString kApp = QStringLiteral("tovalin-dove");

// Points $XDG_CONFIG_HOME at a fresh temporary folder for its lifetime, then puts the old
// value back; the folder goes with it.
class ConfigHome {
public:
    // Members are built in declaration order, so the temporary folder exists before the old value
    // is read. mHadOld records an unset variable apart from an empty one, so the destructor can
    // restore either state.
    ConfigHome()
        : mHadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), mOld(qgetenv("XDG_CONFIG_HOME")) {
        // encodeName gives the path in the local 8-bit file-name encoding the environment expects.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(mDir.path()));
    }
    // The destructor body runs before the members are destroyed, so the variable is restored
    // before the temporary folder is removed.
    ~ConfigHome() {
        if (mHadOld)
            qputenv("XDG_CONFIG_HOME", mOld);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    // This is false when the temporary folder could not be created.
    bool isValid() const { return mDir.isValid(); }
    QString path() const { return mDir.path(); }

private:
    QTemporaryDir mDir;
    bool mHadOld;
    QByteArray mOld;
};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as failure, not only a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // The marker keeps an unreadable file distinct from an empty one in a snapshot.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every entry under the folder with its bytes, to show that nothing changed on disk.
QMap<QString, QByteArray> snapshot(const QString& root) {
    // Entries are keyed by full path. Hidden and System entries are included so dotfiles, pipes
    // and links are caught, and folders are recorded as "<dir>". QMap keeps keys sorted, so two
    // snapshots compare equal regardless of iteration order.
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries.insert(info.filePath(),
                       info.isDir() ? QByteArray("<dir>") : readFile(info.filePath()));
    }
    return entries;
}

// The message and the key are joined so one comparison checks both. A Get that does not throw
// yields "<no exception>", which makes the comparison fail with a readable value.
QString notFoundMessage(const PrefsClass& prefs, const QString& key) {
    try {
        prefs.Get(key);
    } catch (const Preferences::PreferenceNotFoundException& e) {
        return QString::fromStdString(e.what()) + " | " + e.key();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

class TestPrefs : public QObject {
    Q_OBJECT

private:
    // A fresh ConfigHome is built before every test function and destroyed after it, so no file or
    // environment value carries over between rows.
    std::unique_ptr<ConfigHome> mHome;
    QString folder() const { return mHome->path() + '/' + kApp; }
    QString file() const { return folder() + '/' + kApp + ".pref"; }

private slots:
    void init() {
        mHome = std::make_unique<ConfigHome>();
        QVERIFY(mHome->isValid());
        // If QStandardPaths ignored the variable, the store would read and write the real user
        // configuration.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                 mHome->path());
    }
    void cleanup() { mHome.reset(); }

    // Preferences::Prefs is global, so this test must find it empty and must leave it empty again
    // at the end. The second Initialize replaces the store: the FKey set in "first" is gone, and
    // the new store has no file path until it loads.
    void initializeReplacesTheStore() {
        QVERIFY(!Preferences::Prefs);
        Preferences::Initialize(QStringLiteral("first"));
        QVERIFY(Preferences::Prefs);
        Preferences::Prefs->Set(QStringLiteral("FKey"), QStringLiteral("F3"));
        Preferences::Initialize(kApp);
        QVERIFY(Preferences::Prefs->prefsFile().isEmpty());
        QCOMPARE(notFoundMessage(*Preferences::Prefs, QStringLiteral("FKey")),
                 QStringLiteral("Preference value 'FKey' does not exist. | FKey"));
        Preferences::Prefs.reset();
    }

    // The "before" object is the in-memory state set ahead of Load. A failed Load keeps it. A
    // successful Load replaces the whole object, so FKey disappears unless the file holds it. An
    // empty or whitespace-only file, and one holding an array, number or string, each load as an
    // empty object. Broken JSON, two top-level values and an oversized file are refused.
    void load_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QJsonObject>("expected"); // the whole settings object afterwards

        const QJsonObject before{{"FKey", "F9"}};
        const QJsonObject none;
        QTest::newRow("missing file") << false << QByteArray() << false << before;
        QTest::newRow("empty") << true << QByteArray() << true << none;
        QTest::newRow("white space") << true << QByteArray("  \n\t ") << true << none;
        QTest::newRow("broken") << true << QByteArray("{") << false << before;
        QTest::newRow("two values") << true << QByteArray("{} {}") << false << before;
        QTest::newRow("array") << true << QByteArray("[1,2]") << true << none;
        QTest::newRow("number") << true << QByteArray("42") << true << none;
        QTest::newRow("string") << true << QByteArray("\"F5\"") << true << none;
        QTest::newRow("too large")
            << true << QByteArray(16 * 1024 * 1024, ' ') + "{\"FKey\": \"F1\"}" << false << before;
        QTest::newRow("full") << true
                              << QByteArray(R"({"FKey": "F5", "Modifiers": ["command", "shift"],
                                   "IsWarningCombiningCharacters": true,
                                   "IsWarningEmojiModifiers": false,
                                   "Future": {"nested": [1, null]}})")
                              << true
                              << QJsonObject{
                                     {"FKey", "F5"},
                                     {"Modifiers", QJsonArray{"command", "shift"}},
                                     {"IsWarningCombiningCharacters", true},
                                     {"IsWarningEmojiModifiers", false},
                                     {"Future", QJsonObject{{"nested", QJsonArray{1, {}}}}}};
        // Load keeps members whose types the program would not use; judging them is left to
        // unusableSettings.
        QTest::newRow("wrong types")
            << true << QByteArray(R"({"FKey": 5, "IsWarningCombiningCharacters": "yes"})") << true
            << QJsonObject{{"FKey", 5}, {"IsWarningCombiningCharacters", "yes"}};
    }

    void load() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(bool, loaded);
        QFETCH(QJsonObject, expected);

        if (exists) {
            QVERIFY(QDir().mkpath(folder()));
            QVERIFY(writeFile(file(), content));
        }
        PrefsClass prefs(kApp);
        // Setting a value before Load lets each row show whether Load kept or dropped the
        // in-memory values.
        prefs.Set(QStringLiteral("FKey"), QStringLiteral("F9"));
        QCOMPARE(prefs.Load(), loaded);
        // The path is known even when Load returns false for a missing file.
        QCOMPARE(prefs.prefsFile(), file());
        // Load creates the application folder when it is missing, even though the file is not
        // there.
        QVERIFY(QFileInfo(folder()).isDir());
        QCOMPARE(QFile::exists(file()), exists);

        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const QVariant got = prefs[it.key()];
            // The type is compared first, so a value that merely compares equal under another type
            // does not pass.
            QCOMPARE(got.typeId(), it->toVariant().typeId());
            QCOMPARE(got, it->toVariant());
        }
        // Without FKey in the expected object, Load must have dropped the F9 set before it.
        if (!expected.contains(QStringLiteral("FKey")))
            QCOMPARE(notFoundMessage(prefs, QStringLiteral("FKey")),
                     QStringLiteral("Preference value 'FKey' does not exist. | FKey"));
        // Saving writes the whole object: nothing more, nothing less than expected.
        QVERIFY2(prefs.Save(), qPrintable(prefs.lastSaveError()));
        // For a failed Load, the file written is the "before" object.
        QCOMPARE(QJsonDocument::fromJson(readFile(file())).object(), expected);
    }

    // What is not a readable regular file is refused at once (never waited on, never read).
    void loadFileErrors_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("pref file is a folder") << "folder";
        QTest::newRow("app folder is a file") << "folder-file";
        QTest::newRow("pref file is a named pipe") << "fifo";
        QTest::newRow("pref file links to a device") << "device";
    }

    // A missing file makes Load return false, but each of these rows must make it throw
    // PreferenceFileError. The error names the blocked path, gives a reason, and puts the path in
    // what().
    void loadFileErrors() {
        QFETCH(QString, how);
        // When the folder is a file, the error names the folder, not the pref file beneath it.
        const QString blocked = how == "folder-file" ? folder() : file();
        if (how == "folder-file") {
            QVERIFY(writeFile(folder(), "{}"));
        } else if (how == "folder") {
            QVERIFY(QDir().mkpath(file()));
        } else {
            QVERIFY(QDir().mkpath(folder()));
            if (how == "fifo")
                QCOMPARE(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
            else
                QVERIFY(QFile::link("/dev/zero", file()));
        }

        PrefsClass prefs(kApp);
        prefs.Set(QStringLiteral("FKey"), QStringLiteral("F5"));
        try {
            prefs.Load();
            QFAIL("Load did not throw");
        } catch (const Preferences::PreferenceFileError& e) {
            QCOMPARE(e.path(), blocked);
            QVERIFY2(!e.reason().isEmpty(), e.what());
            QVERIFY2(QString::fromStdString(e.what()).contains(blocked), e.what());
        }
        // A refused file leaves the values set before Load untouched.
        QCOMPARE(prefs.Get(QStringLiteral("FKey")).toString(), QStringLiteral("F5"));
    }

    // Before any Load the store has no path, so Save fails and reports why.
    void saveWithoutLocationWritesNothing() {
        PrefsClass prefs(kApp);
        prefs.Set(QStringLiteral("FKey"), QStringLiteral("F5"));
        QVERIFY(!prefs.Save());
        QVERIFY(!prefs.lastSaveError().isEmpty());

        prefs.Remove(); // no folder yet: still no location, and nothing created
        QVERIFY(prefs.prefsFile().isEmpty());
        QVERIFY(!prefs.Save());
        // Neither Save nor Remove may create the application folder or anything else under the
        // temporary home.
        QVERIFY(
            QDir(mHome->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // A Load that finds no file still records the location, so the first Save can create it. A
    // second Save must succeed over the existing file and leave no error behind.
    void firstStartSavesAndReloads() {
        PrefsClass prefs(kApp);
        QVERIFY(!prefs.Load());
        prefs.Set(QStringLiteral("FKey"), QStringLiteral("F5"));
        prefs.Set(QStringLiteral("IsWarningCombiningCharacters"), true);
        prefs.Set(QStringLiteral("IsWarningEmojiModifiers"), false);
        QCOMPARE(prefs.Get(QStringLiteral("FKey")), QVariant(QStringLiteral("F5")));
        QVERIFY2(prefs.Save(), qPrintable(prefs.lastSaveError()));
        QVERIFY2(prefs.Save(), qPrintable(prefs.lastSaveError()));
        QVERIFY(prefs.lastSaveError().isEmpty());

        // Exactly one object, with JSON strings and booleans.
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(readFile(file()), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The booleans are written as JSON true and false, not as strings.
        QCOMPARE(doc.object(), (QJsonObject{{"FKey", "F5"},
                                            {"IsWarningCombiningCharacters", true},
                                            {"IsWarningEmojiModifiers", false}}));

        PrefsClass again(kApp);
        QVERIFY(again.Load());
        QCOMPARE(again[QStringLiteral("FKey")], QVariant(QStringLiteral("F5")));
        QCOMPARE(again[QStringLiteral("IsWarningCombiningCharacters")], QVariant(true));
        QCOMPARE(again[QStringLiteral("IsWarningEmojiModifiers")], QVariant(false));
    }

    // Set changes only its own member, and Save writes back the members the program does not know,
    // such as "Future".
    void unknownMembersSurviveSet() {
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(writeFile(file(), R"({"FKey": "F1", "Future": {"a": [1, 2]}})"));
        PrefsClass prefs(kApp);
        QVERIFY(prefs.Load());
        prefs.Set(QStringLiteral("FKey"), QStringLiteral("F2"));
        QVERIFY2(prefs.Save(), qPrintable(prefs.lastSaveError()));
        QCOMPARE(QJsonDocument::fromJson(readFile(file())).object(),
                 (QJsonObject{{"FKey", "F2"}, {"Future", QJsonObject{{"a", QJsonArray{1, 2}}}}}));
    }

    // The tray's switches beyond the four (the variation sequences, Compose Every Copy) are
    // extra members: each off unless the file holds JSON true, and the four settings' own
    // writing, like the other switch's, leaves it and the file's unknown members as they are.
    void extraSwitches_data() {
        // Only a JSON true turns a switch on. A missing member, false, the string "true" and the
        // number 1 all leave it off.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value"); // empty: absent (a file from before)
        QTest::addColumn<bool>("on");
        for (const QString key : {"IsWritingVariationSequences", "IsComposingEveryCopy"}) {
            // The row helper returns the row so each call can append the remaining columns.
            const auto row = [&key](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", qPrintable(key), name) << key;
            };
            row("absent") << QByteArray() << false;
            row("true") << QByteArray("true") << true;
            row("false") << QByteArray("false") << false;
            row("a string") << QByteArray(R"("true")") << false;
            row("a number") << QByteArray("1") << false;
        }
    }
    void extraSwitches() {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, on);
        // Each Switch pairs an accessor to a LiveSettings field with the function that stores it,
        // so one test body covers both switches. "other" is the switch not under test.
        struct Switch {
            bool& (*setting)(LiveSettings&);
            void (*store)(PrefsClass&, bool);
        };
        const Switch composing{
            [](LiveSettings& live) -> bool& { return live.IsComposingEveryCopy; },
            Preferences::storeComposingEveryCopy};
        const Switch sequences{
            [](LiveSettings& live) -> bool& { return live.IsWritingVariationSequences; },
            Preferences::storeWritingVariationSequences};
        const Switch sw = key == "IsComposingEveryCopy" ? composing : sequences;
        const Switch other = key == "IsComposingEveryCopy" ? sequences : composing;
        // The fragment begins with a comma and is appended inside the object; it is empty when the
        // member is absent.
        const QByteArray member =
            value.isEmpty() ? QByteArray() : ", \"" + key.toUtf8() + "\": " + value;
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(writeFile(file(), R"({"IsWarningCombiningCharacters": false,
            "IsWarningEmojiModifiers": true, "FKey": "F3", "Modifiers": "shift",
            "Future": [1])" + member + "}"));
        PrefsClass prefs(kApp);
        QVERIFY(prefs.Load());
        LiveSettings live;
        // The switch starts opposite to the expected value, so the check below proves
        // loadLiveSettings wrote it and did not just keep a matching default.
        sw.setting(live) = !on;
        Preferences::loadLiveSettings(prefs, live);
        QCOMPARE(sw.setting(live), on);
        QCOMPARE(live.FKey, std::string("F3"));

        // The settings window writes the four, the tray the other switch; the member stays as
        // the file had it.
        sw.setting(live) = true;
        // storeLiveSettings writes the four settings only. With the switch set to true, the member
        // must still be present only if the file had it.
        Preferences::storeLiveSettings(prefs, live);
        other.store(prefs, true);
        QVERIFY(prefs.Save());
        const QJsonObject saved = QJsonDocument::fromJson(readFile(file())).object();
        QCOMPARE(saved.contains(key), !member.isEmpty());
        QCOMPARE(saved.value("Future"), QJsonValue(QJsonArray{1}));

        // Its own switch writes it, beside the rest.
        sw.store(prefs, true);
        QVERIFY(prefs.Save());
        PrefsClass reloaded(kApp);
        QVERIFY(reloaded.Load());
        LiveSettings again;
        Preferences::loadLiveSettings(reloaded, again);
        QVERIFY(sw.setting(again));
        QVERIFY(other.setting(again));
        // The file's comma-free "shift" string loads as a one-element list.
        QCOMPARE(again.Modifiers, std::vector<std::string>{"shift"});
        QCOMPARE(QJsonDocument::fromJson(readFile(file())).object().value("Future"),
                 QJsonValue(QJsonArray{1}));
    }

    // Every setting that the file lacks or holds in a form the program cannot use is named,
    // in the order of the four; the usable ones are kept and the others take their defaults.
    // A modifier name the program does not know would drop that modifier and take a key more
    // widely than asked, so it spoils the list.
    void unusableSettings_data() {
        // Modifiers is a comma-separated string of lower-case names. Shift, control and command
        // are accepted; a duplicate or an empty string is fine. "super", a capital, "+", a space,
        // a trailing comma or "alt" each spoil the whole list, which then takes the default
        // "command". F20 is accepted and F21, F0 or a lower-case key is refused, falling back to
        // F14.
        QTest::addColumn<QByteArray>("members"); // besides the warnings, both true
        QTest::addColumn<QStringList>("unusable");
        QTest::addColumn<QString>("fkey");      // what the repaired settings hold
        QTest::addColumn<QString>("modifiers"); // joined
        QTest::newRow("all usable") << QByteArray(R"("FKey": "F20", "Modifiers": "shift,control")")
                                    << QStringList{} << "F20"
                                    << "shift,control";
        QTest::newRow("no modifier")
            << QByteArray(R"("FKey": "F5", "Modifiers": "")") << QStringList{} << "F5"
            << "";
        QTest::newRow("a name twice")
            << QByteArray(R"("FKey": "F5", "Modifiers": "shift,shift")") << QStringList{} << "F5"
            << "shift,shift";
        QTest::newRow("the Linux name") << QByteArray(R"("FKey": "F5", "Modifiers": "super")")
                                        << QStringList{"Modifiers"} << "F5"
                                        << "command";
        QTest::newRow("a capital") << QByteArray(R"("FKey": "F5", "Modifiers": "Command")")
                                   << QStringList{"Modifiers"} << "F5"
                                   << "command";
        QTest::newRow("joined with +")
            << QByteArray(R"("FKey": "F5", "Modifiers": "command+shift")")
            << QStringList{"Modifiers"} << "F5"
            << "command";
        QTest::newRow("a space after the comma")
            << QByteArray(R"("FKey": "F5", "Modifiers": "command, shift")")
            << QStringList{"Modifiers"} << "F5"
            << "command";
        QTest::newRow("a trailing comma") << QByteArray(R"("FKey": "F5", "Modifiers": "command,")")
                                          << QStringList{"Modifiers"} << "F5"
                                          << "command";
        QTest::newRow("F21") << QByteArray(R"("FKey": "F21", "Modifiers": "shift")")
                             << QStringList{"FKey"} << "F14"
                             << "shift";
        QTest::newRow("lower-case key")
            << QByteArray(R"("FKey": "f14", "Modifiers": "shift")") << QStringList{"FKey"} << "F14"
            << "shift";
        QTest::newRow("a line break after the key") << QByteArray(R"("FKey": "F14
", "Modifiers": "shift")") << QStringList{"FKey"} << "F14"
                                                    << "shift";
        QTest::newRow("both wrong, both named") << QByteArray(R"("FKey": "F0", "Modifiers": "alt")")
                                                << QStringList{"FKey", "Modifiers"} << "F14"
                                                << "command";
        // A JSON array is unusable as Modifiers here, and a missing FKey is named like a wrong
        // one.
        QTest::newRow("a list, and no key")
            << QByteArray(R"("Modifiers": ["shift"])") << QStringList{"FKey", "Modifiers"} << "F14"
            << "command";
    }
    void unusableSettings() {
        QFETCH(QByteArray, members);
        QFETCH(QStringList, unusable);
        QFETCH(QString, fkey);
        QFETCH(QString, modifiers);
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(writeFile(file(), R"({"IsWarningCombiningCharacters": true,
            "IsWarningEmojiModifiers": true, )" +
                                      members + "}"));
        PrefsClass prefs(kApp);
        QVERIFY(prefs.Load());
        QCOMPARE(Preferences::unusableSettings(prefs), unusable);
        // Usable settings are kept as read, and only the named ones take their defaults.
        const LiveSettings repaired = Preferences::usableSettingsOrDefaults(prefs);
        QCOMPARE(QString::fromStdString(repaired.FKey), fkey);
        // joinModifiers joins with commas and gives an empty string for no modifiers.
        QCOMPARE(Preferences::joinModifiers(repaired.Modifiers), modifiers);
    }

    // Remove deletes the file but keeps the folder and the values in memory. The next Load returns
    // false for the missing file without clearing them.
    void removeDeletesFileKeepsMemory() {
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(writeFile(file(), R"({"FKey": "F7"})"));
        PrefsClass prefs(kApp);
        QVERIFY(prefs.Load());
        prefs.Remove();
        QVERIFY(!QFile::exists(file()));
        QVERIFY(QFileInfo(folder()).isDir());
        QVERIFY(!prefs.Load());
        QCOMPARE(prefs[QStringLiteral("FKey")], QVariant(QStringLiteral("F7")));
    }

    void failedSaveChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("file size limit") << "fsize";
        QTest::newRow("pref path is a folder") << "pref-dir";
        QTest::newRow("app folder is a file") << "folder-file";
    }

    void failedSaveChangesNothing() {
        QFETCH(QString, how);
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(writeFile(file(), "{ \"FKey\":\"F1\" }"));
        PrefsClass prefs(kApp);
        QVERIFY(prefs.Load());
        // The 8192-character value makes the new file larger than the 64-byte limit below and
        // different from the one on disk, so an unchanged snapshot shows nothing was written.
        prefs.Set(QStringLiteral("Big"), QString(8192, 'x'));

        if (how == "read-only") {
            // Only the folder loses write permission; the file stays writable. Save can fail here
            // only by needing a new entry in the folder, not by rewriting the file in place.
            QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
        } else if (how == "pref-dir") {
            QVERIFY(QFile::remove(file()));
            QVERIFY(QDir().mkpath(file()));
        } else if (how == "folder-file") {
            QVERIFY(QDir(folder()).removeRecursively());
            QVERIFY(writeFile(folder(), "not a folder"));
        }
        // The guard gives the owner write permission back even if a check returns early, so the
        // temporary folder can be deleted.
        const auto restore = qScopeGuard([this] {
            QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // Root ignores folder permissions, so this row would not show a failing save.
        if (how == "read-only" && QFileInfo(folder()).isWritable())
            QSKIP("Running as root: folder permissions do not stop writes");
        // The snapshot is taken after setup, so the comparison judges only what Save does.
        const QMap<QString, QByteArray> before = snapshot(mHome->path());

        bool saved = false;
        if (how == "fsize") {
            // A file size limit makes the write fail part-way, as a full disk would.
            rlimit old{};
            QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
            rlimit limited = old;
            limited.rlim_cur = 64;
            // SIGXFSZ is ignored because its default action would end the test process when a
            // write crosses the limit; once ignored, the write fails with an error instead.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            const bool isLimited = setrlimit(RLIMIT_FSIZE, &limited) == 0;
            // Save is not attempted if the limit could not be set.
            saved = isLimited && prefs.Save();
            // The limit and the handler are restored before the QVERIFY below, so a failing check
            // cannot leave them in place.
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);
            QVERIFY(isLimited);
        } else {
            saved = prefs.Save();
        }
        QVERIFY(!saved);
        // In every row the error names the pref file's path, even when it is the folder that
        // blocks the write.
        QVERIFY2(prefs.lastSaveError().contains(file()), qPrintable(prefs.lastSaveError()));
        // An equal snapshot means the old file is unchanged and no partly written or temporary
        // file is left behind.
        QCOMPARE(snapshot(mHome->path()), before);
    }
};

QTEST_GUILESS_MAIN(TestPrefs)
#include "test_prefs.moc"
