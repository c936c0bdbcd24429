#include "ui/menus/TrayIcon.h"

#include "hotkey/CopyWatcher.h"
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

namespace {
QSystemTrayIcon* sTray = nullptr;

// The tray menu's copy of a menu bar item (same name and text, no shortcut): the keys do
// nothing while the tray's menu is open, so it shows none. Choosing it chooses the item.
QAction* trayCopyOf(const QString& name, QMenu* menu) {
    QAction* item = menuItem(name);
    auto* copy = new QAction(item->text(), menu);
    copy->setObjectName(name);
    copy->setMenuRole(QAction::NoRole);
    QObject::connect(copy, &QAction::triggered, copy, [name] { chooseMenuItem(menuItem(name)); });
    // The item's text may be set later (the About item's, once the name is known).
    QObject::connect(menu, &QMenu::aboutToShow, copy, [copy, name] {
        if (const QAction* source = menuItem(name))
            copy->setText(source->text());
    });
    menu->addAction(copy);
    return copy;
}

} // namespace

QSystemTrayIcon* installTrayIcon(const TrayActions& actions) {
    if (sTray)
        return sTray;

    // Lives for the program, like the menu bar whose items it shows.
    auto* menu = new QMenu;
    menu->setObjectName(QStringLiteral("TrayMenu"));
    if (actions.convertNow) {
        QAction* convert = menu->addAction(Localized::kConvert_Now());
        convert->setObjectName(QStringLiteral("ConvertNow"));
        QObject::connect(convert, &QAction::triggered, convert,
                         [run = actions.convertNow] { run(); });
        if (actions.undoLastConversion && actions.canUndo) {
            QAction* undo = menu->addAction(Localized::kUndo_Last_Conversion());
            undo->setObjectName(QStringLiteral("UndoLastConversion"));
            undo->setEnabled(actions.canUndo());
            QObject::connect(menu, &QMenu::aboutToShow, undo,
                             [undo, can = actions.canUndo] { undo->setEnabled(can()); });
            QObject::connect(undo, &QAction::triggered, undo,
                             [run = actions.undoLastConversion] { run(); });
        }
        menu->addSeparator();
    }
    trayCopyOf(QStringLiteral("AppAbout"), menu);
    trayCopyOf(QStringLiteral("FilePreferences"), menu);
    menu->addAction(variationSequencesAction());
    QAction* composeEveryCopy = composeEveryCopyAction();
    menu->addAction(composeEveryCopy);
    menu->setToolTipsVisible(true); // says why Compose Every Copy is off where it cannot work
    QObject::connect(menu, &QMenu::aboutToShow, composeEveryCopy, [composeEveryCopy] {
        enableComposeEveryCopy(composeEveryCopy, Hotkey::composeEveryCopyUnavailable());
    });
    QAction* startAtLogin = startAtLoginAction();
    menu->addAction(startAtLogin);
    QObject::connect(menu, &QMenu::aboutToShow, startAtLogin, [startAtLogin] {
        startAtLogin->setChecked(Platform::XdgAutostart::isEnabled());
    });
    if (actions.notifyAfterConversion && actions.setNotifyAfterConversion) {
        QAction* notify = menu->addAction(Localized::kNotify_After_Conversion());
        notify->setObjectName(QStringLiteral("NotifyAfterConversion"));
        notify->setCheckable(true);
        notify->setChecked(actions.notifyAfterConversion());
        QObject::connect(
            menu, &QMenu::aboutToShow, notify,
            [notify, isOn = actions.notifyAfterConversion] { notify->setChecked(isOn()); });
        QObject::connect(notify, &QAction::triggered, notify,
                         [notify, set = actions.setNotifyAfterConversion,
                          isOn = actions.notifyAfterConversion](bool on) {
                             set(on);
                             notify->setChecked(isOn());
                         });
    }
    menu->addSeparator();
    trayCopyOf(QStringLiteral("FileQuit"), menu);

    sTray = new QSystemTrayIcon(applicationIcon());
    sTray->setObjectName(QStringLiteral("TrayIcon"));
    sTray->setToolTip(QString::fromUtf8(Localization::kProductName));
    sTray->setContextMenu(menu);
    QObject::connect(sTray, &QSystemTrayIcon::activated, sTray,
                     [](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger)
                             chooseMenuItem(menuItem(QStringLiteral("FilePreferences")));
                     });
    // Leave the tray at once when the program quits, not when its connection closes.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, sTray, &QSystemTrayIcon::hide);
    // Without a tray now, Qt puts the icon there as soon as a tray appears.
    sTray->show();
    return sTray;
}

void setTrayToolTip(const QString& text) {
    if (sTray)
        sTray->setToolTip(text);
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

QAction* composeEveryCopyAction() {
    static QAction* action = [] {
        // Lives for the program, like the tray menu that shows it.
        auto* made = new QAction(Localized::kCompose_Every_Copy(), qApp);
        made->setObjectName(QStringLiteral("ComposeEveryCopy"));
        made->setCheckable(true);
        enableComposeEveryCopy(made, Hotkey::composeEveryCopyUnavailable());
        QObject::connect(made, &QAction::triggered, made, [made] { chooseMenuItem(made); });
        return made;
    }();
    return action;
}

void enableComposeEveryCopy(QAction* action, const std::string& unavailable) {
    action->setEnabled(unavailable.empty());
    action->setToolTip(composeEveryCopyToolTip(unavailable));
}

QString composeEveryCopyToolTip(const std::string& unavailable) {
    return unavailable.empty() ? Localized::kCompose_Every_Copy_Tip()
                               : Localized::kCompose_Every_Copy_Unavailable().arg(
                                     QString::fromStdString(unavailable));
}
