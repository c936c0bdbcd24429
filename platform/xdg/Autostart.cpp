/*
 * Manages an XDG autostart entry. entryPath() places the file under the generic config location,
 * and entryText() copies the installed desktop entry, rewriting its Exec lines to name the running
 * program. setEnabled() writes that text through QSaveFile or deletes the file. The Exec value is
 * the bare file name when foundInPath() says PATH finds this very program, else the absolute path
 * escaped by execArgument().
 */
#include "platform/xdg/Autostart.h"

#include "DesktopEntry.h"
#include "ProductInfo.h"
#include "i18n/LocalizedMessage.h"
#include "platform/xdg/LaunchCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace Platform::XdgAutostart {

namespace {

// A desktop entry's Exec argument: quoted when it holds a reserved character, with the
// escapes of a quoted argument, then those of a string value ("\\\\" is one backslash).
QString execArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString escaped = argument;
    // '%' starts field codes in Exec, so it is doubled before anything else. For example, "50%"
    // becomes "50%%", which stays unquoted.
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (std::none_of(escaped.begin(), escaped.end(), [](QChar c) { return reserved.contains(c); }))
        return escaped;
    QString quoted;
    for (const QChar c : escaped) {
        // Inside double quotes, these four characters need a backslash.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // Then the escapes of every string value.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    quoted.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString entryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + QString::fromUtf8(ProductInfo::kApplicationId) +
           QStringLiteral(".desktop");
}

QString entryText(const QString& program) {
    // The bare name lets the desktop find the program through PATH.
    const QString exec = XdgLaunch::foundInPath(program)
                             ? QFileInfo(program).fileName()
                             : execArgument(QFileInfo(program).absoluteFilePath());
    // The installed entry, each Exec key naming the program as found here.
    const QString installedExec = QStringLiteral("Exec=") + ProductInfo::kProgramName;
    QStringList lines = QString::fromUtf8(ProductInfo::kDesktopEntry).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Matches "Exec=" plus the installed name, alone or followed by a space; the arguments
        // after it are kept through mid(). Other Exec lines are left untouched.
        if (line == installedExec || line.startsWith(installedExec + QLatin1Char(' ')))
            line = QStringLiteral("Exec=") + exec + line.mid(installedExec.size());
    }
    return lines.join(QLatin1Char('\n'));
}

bool isEnabled() {
    return QFileInfo::exists(entryPath());
}

bool setEnabled(bool on, QString* error) {
    const QString path = entryPath();
    if (!on) {
        QFile file(path);
        // A missing file already counts as disabled. `error` must point to a string, since
        // failures write through it.
        if (!file.exists() || file.remove())
            return true;
        *error = LocalizedMessage::kAutostartUnremovable(QDir::toNativeSeparators(path),
                                                         file.errorString());
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        *error = LocalizedMessage::kAutostartFolderUncreatable(QDir::toNativeSeparators(folder));
        return false;
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and renames it only on commit(), so a failed write
    // leaves any earlier entry intact.
    if (file.open(QIODevice::WriteOnly) &&
        file.write(entryText(QCoreApplication::applicationFilePath()).toUtf8()) >= 0 &&
        file.commit())
        return true;
    *error =
        LocalizedMessage::kAutostartUnwritable(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

} // namespace Platform::XdgAutostart
