#include "platform/xdg/Autostart.h"

#include "i18n/LocalizedMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace Platform::XdgAutostart {

namespace {

// A desktop entry's Exec argument: quoted when it holds a reserved character, with the
// escapes of a quoted argument, then those of a string value ("\\\\" is one backslash).
QString execArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString escaped = argument;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (std::none_of(escaped.begin(), escaped.end(), [](QChar c) { return reserved.contains(c); }))
        return escaped;
    QString quoted;
    for (const QChar c : escaped) {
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
           QStringLiteral("/autostart/org.tovalin.Dove.desktop");
}

QString entryText(const QString& program) {
    const QFileInfo info(program);
    const QString inPath = QStandardPaths::findExecutable(info.fileName());
    const bool found =
        !inPath.isEmpty() && QFileInfo(inPath).canonicalFilePath() == info.canonicalFilePath();
    const QString exec = found ? info.fileName() : execArgument(info.absoluteFilePath());
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tovalin Dove\n"
                          "Comment=Convert the clipboard's text to NFC with a hot key\n"
                          "Comment[ja]=ホットキーでクリップボードのテキストを NFC に変換します\n"
                          "Comment[ko]=단축키로 클립보드 텍스트를 NFC로 변환합니다\n"
                          "Exec=%1\n"
                          "Icon=org.tovalin.Dove\n"
                          "Terminal=false\n"
                          "StartupNotify=false\n")
        .arg(exec);
}

bool isEnabled() {
    return QFileInfo::exists(entryPath());
}

bool setEnabled(bool on, QString* error) {
    const QString path = entryPath();
    if (!on) {
        QFile file(path);
        if (!file.exists() || file.remove())
            return true;
        *error = LocalizedMessage::kAutostartUnremovable(QDir::toNativeSeparators(path),
                                                         file.errorString());
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = LocalizedMessage::kAutostartFolderUncreatable(QDir::toNativeSeparators(folder));
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(entryText(QCoreApplication::applicationFilePath()).toUtf8()) >= 0 &&
        file.commit())
        return true;
    *error =
        LocalizedMessage::kAutostartUnwritable(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

} // namespace Platform::XdgAutostart
