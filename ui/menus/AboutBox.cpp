#include "ui/menus/AboutBox.h"

#include "ProductInfo.h"
#include "i18n/Localization.h"
#include "i18n/LocalizedMenu.h"
#include "ui/menus/HelpItems.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/TrayIcon.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

namespace {

QString paragraph(const QString& html) {
    return QStringLiteral("<p>%1</p>").arg(html);
}

QString link(const QUrl& url, const QString& text) {
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped());
}

// The box's text: name, version, what the program does, its licence, then the links to its
// web page and its manual, and how the hot key reaches it where the desktop needs help.
QString aboutText() {
    const QUrl homepage(QString::fromUtf8(ProductInfo::kHomepage));
    QString text =
        QStringLiteral("<h3>%1</h3>")
            .arg(QString::fromUtf8(Localization::kProductName).toHtmlEscaped()) +
        paragraph(QCoreApplication::applicationVersion().toHtmlEscaped()) +
        paragraph(LocalizedAbout::kDescription().toHtmlEscaped()) +
        paragraph(LocalizedAbout::kLicence().toHtmlEscaped()) +
        paragraph(Localization::richText(LocalizedAbout::kWebPage())
                      .arg(link(homepage, homepage.toString()))) +
        paragraph(Localization::richText(LocalizedAbout::kManualLine())
                      .arg(link(manualPage(), manualPage().path()),
                           Localization::richText(Localization::literal(manualCommand()))));
    if (const QString hint = desktopShortcutHint(); !hint.isEmpty())
        text += paragraph(Localization::richText(hint));
    return text;
}

// The manual's link opens it as Help's item does (with its advice where no viewer answers);
// the web page goes to the browser.
void followLinks(QMessageBox* box) {
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QObject::connect(label, &QLabel::linkActivated, box, [](const QString& address) {
        const QUrl url(address);
        if (url == manualPage())
            openManual();
        else
            QDesktopServices::openUrl(url);
    });
}

} // namespace

QMessageBox* showAboutBox() {
    static QPointer<QMessageBox> open;
    if (!open) {
        auto* box = new QMessageBox(QMessageBox::NoIcon,
                                    aboutMenuText(QString::fromUtf8(Localization::kProductName)),
                                    aboutText(), QMessageBox::Ok);
        box->setObjectName(QStringLiteral("AboutBox"));
        box->setTextFormat(Qt::RichText);
        followLinks(box);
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
