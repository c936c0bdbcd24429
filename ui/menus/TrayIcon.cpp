#include "TrayIcon.h"

#include "MainMenuBar.h"
#include "MenuCommands.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QSystemTrayIcon>

QIcon applicationIcon() {
    // Drawn here rather than through the SVG icon-engine plugin, so the icon does not depend
    // on that plugin being installed.
    static const QIcon icon = [] {
        QIcon drawn;
        QSvgRenderer svg(QStringLiteral(":/tovalin-dove/tovalin-dove.svg"));
        if (!svg.isValid())
            return drawn;
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            svg.render(&painter);
            painter.end();
            drawn.addPixmap(pixmap);
        }
        return drawn;
    }();
    return icon;
}

void installApplicationIcon() {
    QApplication::setWindowIcon(applicationIcon());
}

QSystemTrayIcon* installTrayIcon() {
    static QSystemTrayIcon* tray = nullptr;
    if (tray || !QSystemTrayIcon::isSystemTrayAvailable())
        return tray;

    // Lives for the program, like the menu bar whose items it shows.
    auto* menu = new QMenu;
    menu->setObjectName(QStringLiteral("TrayMenu"));
    menu->addAction(menuItem(QStringLiteral("AppAbout")));
    menu->addAction(menuItem(QStringLiteral("FilePreferences")));
    menu->addSeparator();
    menu->addAction(menuItem(QStringLiteral("FileQuit")));

    tray = new QSystemTrayIcon(applicationIcon());
    tray->setObjectName(QStringLiteral("TrayIcon"));
    tray->setToolTip(QGuiApplication::applicationDisplayName());
    tray->setContextMenu(menu);
    QObject::connect(tray, &QSystemTrayIcon::activated, tray,
                     [](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger)
                             chooseMenuItem(menuItem(QStringLiteral("FilePreferences")));
                     });
    // Leave the tray at once when the program quits, not when its connection closes.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, tray, &QSystemTrayIcon::hide);
    tray->show();
    return tray;
}
