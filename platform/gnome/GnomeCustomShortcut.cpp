/*
 * Reads and writes GNOME custom keyboard shortcuts by running the gsettings tool. The media-keys
 * list holds the entries' paths, and each entry, under the relocatable schema at its path, holds a
 * name, a command and a binding. addCustomShortcut writes the entry's three keys first and adds
 * its path to the list afterwards, only when the path is missing, so a failed write leaves the
 * list as it was. Each gsettings run blocks until it ends or ten seconds pass.
 */
#include "platform/gnome/GnomeCustomShortcut.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace Platform::Gnome {

namespace {

const QString kListSchema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
const QString kListKey = QStringLiteral("custom-keybindings");
const QString kEntrySchema =
    QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding");
// This is the limit for each gsettings run; a process that has not finished by then counts as
// failed.
constexpr int kGsettingsTimeoutMs = 10000;

// Runs gsettings; its output, or nothing with `why` set.
bool gsettings(const QStringList& arguments, QString* output, QString* why) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (program.isEmpty()) {
        *why = QStringLiteral("the gsettings tool is not installed");
        return false;
    }
    QProcess process;
    process.start(program, arguments);
    // A timeout, a crash or a nonzero exit all fail, and stderr's text, when there is any, becomes
    // the reason.
    if (!process.waitForFinished(kGsettingsTimeoutMs) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        *why = error.isEmpty() ? QStringLiteral("gsettings did not finish") : error;
        // This kills a process that the timeout left running.
        process.kill();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return true;
}

// A GVariant string, quoted the way gsettings reads it.
QString quoted(const QString& text) {
    QString escaped = text;
    // Backslashes are escaped first, so those added before quotes are not doubled: it's becomes
    // 'it\'s'.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// The settings paths of the custom shortcuts, in their order.
bool customShortcutPaths(QStringList* paths, QString* why) {
    QString list;
    if (!gsettings({QStringLiteral("get"), kListSchema, kListKey}, &list, why))
        return false;
    // An array of strings ("@as []" when empty): the paths, each in quotes.
    static const QRegularExpression kQuoted(QStringLiteral("'([^']*)'"));
    for (const QRegularExpressionMatch& match : kQuoted.globalMatch(list))
        *paths << match.captured(1);
    return true;
}

} // namespace

bool customShortcutsAvailable() {
    QString schemas;
    QString why;
    // The schema counts as available only when one output line names it exactly; any gsettings
    // failure counts as unavailable.
    return gsettings({QStringLiteral("list-schemas")}, &schemas, &why) &&
           schemas.split(QLatin1Char('\n')).contains(kListSchema);
}

bool hasCustomShortcut() {
    QStringList paths;
    QString why;
    return customShortcutPaths(&paths, &why) && paths.contains(QString::fromLatin1(kShortcutPath));
}

bool addCustomShortcut(const QString& accelerator, const QString& command, QString* why) {
    const QString path = QString::fromLatin1(kShortcutPath);
    QStringList paths;
    if (!customShortcutPaths(&paths, why))
        return false;
    const QString entry = kEntrySchema + QLatin1Char(':') + path;
    // The && chain stops at the first failed set, with `why` from that set; keys set before it
    // stay written.
    const bool written =
        gsettings({QStringLiteral("set"), entry, QStringLiteral("name"),
                   quoted(QString::fromLatin1(kShortcutName))},
                  nullptr, why) &&
        gsettings({QStringLiteral("set"), entry, QStringLiteral("command"), quoted(command)},
                  nullptr, why) &&
        gsettings({QStringLiteral("set"), entry, QStringLiteral("binding"), quoted(accelerator)},
                  nullptr, why);
    if (!written)
        return false;
    // When the path is already listed, rewriting its keys was enough.
    if (paths.contains(path))
        return true;
    paths << path;
    QStringList items;
    for (const QString& p : paths)
        items << quoted(p);
    // The whole list is rewritten with the path appended and the existing order kept: ['/a/']
    // becomes ['/a/', '/p/'].
    return gsettings({QStringLiteral("set"), kListSchema, kListKey,
                      QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']')},
                     nullptr, why);
}

} // namespace Platform::Gnome
