// "Start at login": the tray item writes and removes the XDG autostart entry in a private
// $XDG_CONFIG_HOME, the entry passes desktop-file-validate, and a failure is said and undone.

#include "i18n/Localization.h"
#include "i18n/Localized.h"
#include "platform/xdg/Autostart.h"
#include "ui/menus/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Found before the tests change PATH.
QString desktopFileValidate;

// desktop-file-validate's complaints about `text` as a desktop entry; empty when it is valid.
QString validationProblems(const QString& text) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("org.tovalin.Dove.desktop"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return QStringLiteral("could not write %1").arg(path);
    file.close();
    QProcess validate;
    validate.start(desktopFileValidate, {path});
    if (!validate.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not run");
    const QString output = QString::fromUtf8(validate.readAll());
    return validate.exitCode() == 0 && output.isEmpty() ? QString() : output;
}

QString execLine(const QString& entry) {
    for (const QString& line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    return {};
}

// The entry without its Exec lines.
QStringList withoutExec(const QString& entry) {
    QStringList lines = entry.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Exec=")); });
    return lines;
}

// The desktop entry the build configured for installing.
QString installedEntry() {
    QFile file(QStringLiteral(INSTALLED_DESKTOP_ENTRY));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void makeExecutable(const QString& path) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

QMessageBox* visibleError() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("StartAtLoginError") && widget->isVisible())
            return qobject_cast<QMessageBox*>(widget);
    return nullptr;
}

} // namespace

class StartAtLoginTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;
    QByteArray m_path = qgetenv("PATH");

private slots:
    void initTestCase() {
        QVERIFY(m_config.isValid());
        desktopFileValidate =
            QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        QVERIFY2(!desktopFileValidate.isEmpty(), "desktop-file-validate is not installed");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }

    void cleanup() { qputenv("PATH", m_path); }

    void toggling_writes_and_removes_the_entry() {
        QAction* action = startAtLoginAction();
        QVERIFY(action->isCheckable());
        QVERIFY(!action->isChecked()); // off by default
        const QString entry =
            m_config.filePath(QStringLiteral("autostart/org.tovalin.Dove.desktop"));
        QCOMPARE(Platform::XdgAutostart::entryPath(), entry);

        action->trigger();
        QVERIFY(action->isChecked());
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        file.close();
        // This test program is not in PATH: the entry names it by its absolute path.
        QCOMPARE(execLine(written), QCoreApplication::applicationFilePath());
        QCOMPARE(validationProblems(written), QString());

        action->trigger();
        QVERIFY(!action->isChecked());
        QVERIFY(!QFile::exists(entry));
    }

    void the_item_is_titled_in_both_languages() {
        QCOMPARE(Localized::kStart_at_login(QStringLiteral("en")),
                 QStringLiteral("Start at login"));
        QCOMPARE(Localized::kStart_at_login(QStringLiteral("ja")),
                 QString::fromUtf8("ログイン時に起動"));
    }

    void a_failure_is_said_and_the_item_shows_the_real_state() {
        // A file where the autostart folder should be: the entry cannot be written.
        const QString folder = m_config.filePath(QStringLiteral("autostart"));
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const auto restore = qScopeGuard([&] { QFile::remove(folder); });

        QAction* action = startAtLoginAction();
        action->trigger();
        QVERIFY(!action->isChecked());
        QMessageBox* error = visibleError();
        QVERIFY(error);
        // The folder as the box shows it: one unit, not broken across lines.
        QVERIFY2(error->text().contains(Localization::richText(Localization::literal(folder))),
                 qPrintable(error->text()));
        error->close();
    }

    void exec_names_the_program_as_it_can_be_found_data() {
        QTest::addColumn<QString>("program");   // relative to a temporary folder
        QTest::addColumn<QString>("pathDir");   // the folder put in PATH
        QTest::addColumn<QString>("otherCopy"); // another program of the same name, or empty
        QTest::addColumn<QString>("exec");      // %1 stands for the temporary folder
        QTest::newRow("found in PATH") << "bin/tovalin-dove"
                                       << "bin" << QString() << "tovalin-dove";
        QTest::newRow("another copy in PATH") << "build/tovalin-dove"
                                              << "bin"
                                              << "bin/tovalin-dove"
                                              << "%1/build/tovalin-dove";
        QTest::newRow("reserved characters are quoted")
            << "my $apps\\x/tovalin-dove"
            << "bin" << QString() << "\"%1/my \\\\$apps\\\\\\\\x/tovalin-dove\"";
        QTest::newRow("percent signs are doubled") << "100%/tovalin-dove"
                                                   << "bin" << QString() << "%1/100%%/tovalin-dove";
    }

    void exec_names_the_program_as_it_can_be_found() {
        QFETCH(QString, program);
        QFETCH(QString, pathDir);
        QFETCH(QString, otherCopy);
        QFETCH(QString, exec);
        QTemporaryDir dir;
        makeExecutable(dir.filePath(program));
        if (!otherCopy.isEmpty())
            makeExecutable(dir.filePath(otherCopy));
        QVERIFY(QDir().mkpath(dir.filePath(pathDir)));
        qputenv("PATH", QFile::encodeName(dir.filePath(pathDir)));

        const QString entry = Platform::XdgAutostart::entryText(dir.filePath(program));
        const QString expected = QString(exec).replace(QLatin1String("%1"), dir.path());
        QCOMPARE(execLine(entry), expected);
        QCOMPARE(validationProblems(entry), QString());
        // Apart from the program's place, it is the installed entry, actions included.
        QVERIFY(!installedEntry().isEmpty());
        QCOMPARE(withoutExec(entry), withoutExec(installedEntry()));
        QVERIFY(entry.contains(QStringLiteral("\nExec=%1 --convert\n").arg(expected)));
    }
};

QTEST_MAIN(StartAtLoginTest)
#include "test_start_at_login.moc"
