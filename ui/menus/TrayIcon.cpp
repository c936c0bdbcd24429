#include "ui/menus/TrayIcon.h"

#include "i18n/Localization.h"
#include "i18n/Localized.h"
#include "platform/qt/QtAlerts.h"
#include "platform/xdg/Autostart.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/MenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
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
    menu->addAction(variationSequencesAction());
    QAction* startAtLogin = startAtLoginAction();
    menu->addAction(startAtLogin);
    QObject::connect(menu, &QMenu::aboutToShow, startAtLogin, [startAtLogin] {
        startAtLogin->setChecked(Platform::XdgAutostart::isEnabled());
    });
    menu->addSeparator();
    menu->addAction(menuItem(QStringLiteral("FileQuit")));

    tray = new QSystemTrayIcon(applicationIcon());
    tray->setObjectName(QStringLiteral("TrayIcon"));
    tray->setToolTip(QString::fromUtf8(Localization::kProductName));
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

namespace {

QString& shortcutHint() {
    static QString hint;
    return hint;
}

void showStartAtLoginError(const QString& error) {
    Platform::showMessage(QMessageBox::Critical, QStringLiteral("StartAtLoginError"), error);
}

} // namespace

void setDesktopShortcutHint(const QString& hint) {
    shortcutHint() = hint;
}

QString desktopShortcutHint() {
    return shortcutHint();
}

QAction* startAtLoginAction() {
    static QAction* action = [] {
        // Lives for the program, like the tray menu that shows it.
        auto* made = new QAction(Localized::kStart_at_login(), qApp);
        made->setObjectName(QStringLiteral("StartAtLogin"));
        made->setCheckable(true);
        made->setChecked(Platform::XdgAutostart::isEnabled());
        QObject::connect(made, &QAction::triggered, made, [made](bool on) {
            QString error;
            if (!Platform::XdgAutostart::setEnabled(on, &error))
                showStartAtLoginError(error);
            made->setChecked(Platform::XdgAutostart::isEnabled());
        });
        return made;
    }();
    return action;
}

QAction* variationSequencesAction() {
    static QAction* action = [] {
        // Lives for the program, like the tray menu that shows it.
        auto* made = new QAction(Localized::kWrite_Variation_Sequences(), qApp);
        made->setObjectName(QStringLiteral("WriteVariationSequences"));
        made->setCheckable(true);
        QObject::connect(made, &QAction::triggered, made, [made] { chooseMenuItem(made); });
        return made;
    }();
    return action;
}
