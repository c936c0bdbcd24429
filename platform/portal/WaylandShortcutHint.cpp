#include "platform/portal/WaylandShortcutHint.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Platform {

QString waylandShortcutHintMarker() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tovalin-dove/wayland-shortcut-hint-shown");
}

bool waylandShortcutHintDue() {
    return !QFileInfo::exists(waylandShortcutHintMarker());
}

bool markWaylandShortcutHintShown(QString* error) {
    const QString marker = waylandShortcutHintMarker();
    QSaveFile file(marker);
    const bool written = QDir().mkpath(QFileInfo(marker).absolutePath()) &&
                         file.open(QIODevice::WriteOnly) &&
                         file.write("The Wayland shortcut hint was shown.\n") > 0 && file.commit();
    if (!written)
        *error = file.errorString();
    return written;
}

} // namespace Platform
