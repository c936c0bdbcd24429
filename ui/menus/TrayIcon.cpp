#include "ui/menus/TrayIcon.h"

#include "i18n/Localized.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/MenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QSystemTrayIcon>
#include <algorithm>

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
    QAction* startAtLogin = startAtLoginAction();
    menu->addAction(startAtLogin);
    QObject::connect(menu, &QMenu::aboutToShow, startAtLogin,
                     [startAtLogin] { startAtLogin->setChecked(startsAtLogin()); });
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

namespace {

QString& shortcutHint() {
    static QString hint;
    return hint;
}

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

void showStartAtLoginError(const QString& error) {
    auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(),
                                error, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("StartAtLoginError"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace

void setDesktopShortcutHint(const QString& hint) {
    shortcutHint() = hint;
}

QString desktopShortcutHint() {
    return shortcutHint();
}

QString autostartEntryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/org.tovalin.Dove.desktop");
}

QString autostartEntry(const QString& program) {
    const QFileInfo info(program);
    const QString inPath = QStandardPaths::findExecutable(info.fileName());
    const bool found =
        !inPath.isEmpty() && QFileInfo(inPath).canonicalFilePath() == info.canonicalFilePath();
    const QString exec = found ? info.fileName() : execArgument(info.absoluteFilePath());
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tovalin Dove\n"
                          "Comment=Convert the clipboard's text to NFC with a hot key\n"
                          "Exec=%1\n"
                          "Icon=org.tovalin.Dove\n"
                          "Terminal=false\n"
                          "StartupNotify=false\n")
        .arg(exec);
}

bool startsAtLogin() {
    return QFileInfo::exists(autostartEntryPath());
}

bool setStartAtLogin(bool on, QString* error) {
    const QString path = autostartEntryPath();
    if (!on) {
        QFile file(path);
        if (!file.exists() || file.remove())
            return true;
        *error = QStringLiteral("Tovalin Dove could not remove %1: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Tovalin Dove could not create the folder %1.")
                     .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(autostartEntry(QCoreApplication::applicationFilePath()).toUtf8()) >= 0 &&
        file.commit())
        return true;
    *error = QStringLiteral("Tovalin Dove could not write %1: %2")
                 .arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

QAction* startAtLoginAction() {
    static QAction* action = [] {
        // Lives for the program, like the tray menu that shows it.
        auto* made = new QAction(Localized::kStart_at_login(), qApp);
        made->setObjectName(QStringLiteral("StartAtLogin"));
        made->setCheckable(true);
        made->setChecked(startsAtLogin());
        QObject::connect(made, &QAction::triggered, made, [made](bool on) {
            QString error;
            if (!setStartAtLogin(on, &error))
                showStartAtLoginError(error);
            made->setChecked(startsAtLogin());
        });
        return made;
    }();
    return action;
}
