/*
 * Decides whether the running program can be named by its file name alone, and builds the command
 * line that runs it with --convert.
 */
#include "platform/xdg/LaunchCommand.h"

#include "i18n/LocalizedMessage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform::XdgLaunch {

bool foundInPath(const QString& program) {
    const QFileInfo info(program);
    const QString inPath = QStandardPaths::findExecutable(info.fileName());
    // Canonical paths make a symlink and its target compare equal.
    return !inPath.isEmpty() && QFileInfo(inPath).canonicalFilePath() == info.canonicalFilePath();
}

QString convertCommand() {
    const QString self = QCoreApplication::applicationFilePath();
    if (foundInPath(self))
        return LocalizedMessage::convertCommand();
    QString path = QFileInfo(self).absoluteFilePath();
    // Each ' becomes '\'' (close, escaped quote, reopen), so /it's gives '/it'\''s' --convert.
    path.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + path + QStringLiteral("' --convert");
}

} // namespace Platform::XdgLaunch
