#include "platform/portal/WaylandShortcutHint.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>

namespace Platform {

bool isWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString waylandShortcutHint() {
    return QStringLiteral(
        "This Wayland desktop offers no global shortcut portal, so Tovalin Dove sees its hot key "
        "only while one of its own windows or another X11 window is active.\n\n"
        "To convert the clipboard from anywhere, add a custom shortcut in your desktop's "
        "keyboard settings that runs this command:\n\n"
        "    tovalin-dove --convert\n\n"
        "This message is shown only once.");
}

QString waylandShortcutHintLine() {
    return QStringLiteral("On this Wayland desktop, bind the command “tovalin-dove --convert” to "
                          "a key in the desktop's keyboard settings to convert from anywhere.");
}

QString waylandShortcutHintMarker() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tovalin-dove/wayland-shortcut-hint-shown");
}

bool showWaylandShortcutHintOnce() {
    const QString marker = waylandShortcutHintMarker();
    if (QFileInfo::exists(marker))
        return false;

    const QString hint = waylandShortcutHint();
    std::fprintf(stderr, "tovalin-dove: %s\n", qPrintable(hint));
    auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationDisplayName(),
                                hint, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("WaylandShortcutHint"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    box->raise();
    box->activateWindow();

    // Without the marker the hint comes again at the next start, which is all that is lost.
    QSaveFile file(marker);
    const bool written = QDir().mkpath(QFileInfo(marker).absolutePath()) &&
                         file.open(QIODevice::WriteOnly) &&
                         file.write("The Wayland shortcut hint was shown.\n") > 0 && file.commit();
    if (!written)
        std::fprintf(stderr, "tovalin-dove: could not write %s: %s\n", qPrintable(marker),
                     qPrintable(file.errorString()));
    return true;
}

} // namespace Platform
