#include "ui/notices/WaylandShortcutHintDialog.h"

#include "platform/portal/WaylandShortcutHint.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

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

bool showWaylandShortcutHintOnce() {
    if (!Platform::waylandShortcutHintDue())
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

    if (QString error; !Platform::markWaylandShortcutHintShown(&error))
        std::fprintf(stderr, "tovalin-dove: could not write %s: %s\n",
                     qPrintable(Platform::waylandShortcutHintMarker()), qPrintable(error));
    return true;
}
