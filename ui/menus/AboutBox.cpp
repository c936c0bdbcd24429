#include "ui/menus/AboutBox.h"

#include "i18n/Localization.h"
#include "i18n/LocalizedMenu.h"
#include "ui/menus/HelpItems.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/TrayIcon.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

QMessageBox* showAboutBox() {
    static QPointer<QMessageBox> open;
    if (!open) {
        const QString name = QString::fromUtf8(Localization::kProductName);
        QString text =
            QStringLiteral("<h3>%1</h3><p>%2</p><p>%3</p>")
                .arg(name.toHtmlEscaped(), QCoreApplication::applicationVersion().toHtmlEscaped(),
                     LocalizedAbout::kDescription().toHtmlEscaped());
        text += QStringLiteral("<p>%1</p>")
                    .arg(Localization::richText(
                        LocalizedAbout::kManualLine(Localization::literal(manualCommand()))));
        // How the hot key reaches the program, where the desktop needs the user's help.
        if (const QString hint = desktopShortcutHint(); !hint.isEmpty())
            text += QStringLiteral("<p>%1</p>").arg(Localization::richText(hint));
        auto* box =
            new QMessageBox(QMessageBox::NoIcon, aboutMenuText(name), text, QMessageBox::Ok);
        box->setObjectName(QStringLiteral("AboutBox"));
        box->setTextFormat(Qt::RichText);
        box->setIconPixmap(QGuiApplication::windowIcon().pixmap(64, 64));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        open = box;
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}
