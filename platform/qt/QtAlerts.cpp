#include "platform/qt/QtAlerts.h"

#include "i18n/Localization.h"
#include "i18n/Localized.h"
#include "i18n/LocalizedMessage.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <cstdio>

namespace Platform {
namespace {

QString productName() {
    return QString::fromUtf8(Localization::kProductName);
}

// Ctrl+C in a message box copies its text; the copy gets the message's real characters, not
// the non-breaking ones the box shows.
class CopyPlainText : public QObject {
public:
    CopyPlainText(QMessageBox* box, QString text) : QObject(box), m_text(std::move(text)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(m_text);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_text;
};

} // namespace

void QtAlerts::bringFrontmost() {
    // Nothing to activate until the alert exists; showCaution raises it.
}

void QtAlerts::showCaution(const std::string& message, const std::string& explanation,
                           std::function<void()> closed, std::function<void()> convertAnyway) {
    // The alert's title bar names the product, as the window manager would show it for a
    // window without a title.
    auto* box = new QMessageBox(QMessageBox::Warning, productName(),
                                QString::fromStdString(message), QMessageBox::Ok);
    box->setObjectName("CautionAlert");
    box->setInformativeText(QString::fromStdString(explanation));
    QPushButton* convert = nullptr;
    if (convertAnyway) {
        // Never the default: Return and Escape both leave the clipboard alone.
        convert = box->addButton(Localized::kConvert_Anyway(), QMessageBox::DestructiveRole);
        convert->setObjectName(QStringLiteral("ConvertAnyway"));
        convert->setAutoDefault(false);
    }
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+C copies what the alert says, answers included, for a message to someone else.
    QStringList answers;
    for (const QAbstractButton* button : box->buttons())
        answers << button->text().remove(QLatin1Char('&'));
    new CopyPlainText(
        box,
        QStringList{box->text(), box->informativeText(), answers.join(QStringLiteral("   "))}.join(
            QStringLiteral("\n\n")));
    // Shown without a loop of its own: the program goes on serving the clipboard, D-Bus and
    // signals while the alert waits for the user. The answer is known once it has closed.
    box->setWindowModality(Qt::NonModal);
    QObject::connect(
        box, &QDialog::finished, box,
        [box, convert, closed = std::move(closed), convertAnyway = std::move(convertAnyway)] {
            if (convert && box->clickedButton() == convert)
                convertAnyway();
            if (closed)
                closed();
        });
    present(box);
}

void QtAlerts::showError(const std::string& message) {
    // Does not wait: errors can come up during start-up, before the event loop runs.
    showMessage(QMessageBox::Critical, QStringLiteral("ErrorMessage"),
                QString::fromStdString(message));
}

void QtAlerts::showSettingsWarning(const std::string& message) {
    QMessageBox* box = showMessage(QMessageBox::Warning, QStringLiteral("SettingsWarning"),
                                   QString::fromStdString(message));
    if (!m_openPreferences)
        return;
    QPushButton* open =
        box->addButton(LocalizedMessage::kOpenPreferences(), QMessageBox::AcceptRole);
    open->setObjectName(QStringLiteral("OpenPreferences"));
    box->setDefaultButton(open);
    QObject::connect(open, &QPushButton::clicked, box, [action = m_openPreferences] { action(); });
}

void QtAlerts::setOpenPreferences(std::function<void()> open) {
    m_openPreferences = std::move(open);
}

QMessageBox* makeMessage(QMessageBox::Icon icon, const QString& objectName, const QString& message,
                         QMessageBox::StandardButtons buttons) {
    std::fprintf(stderr, "tovalin-dove: %s\n", qPrintable(Localization::plainText(message)));
    auto* box = new QMessageBox(icon, productName(), Localization::richText(message), buttons);
    box->setObjectName(objectName);
    box->setTextFormat(Qt::RichText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

void present(QMessageBox* box) {
    box->show();
    box->raise();
    box->activateWindow();
}

QMessageBox* showMessage(QMessageBox::Icon icon, const QString& objectName,
                         const QString& message) {
    QMessageBox* box = makeMessage(icon, objectName, message);
    present(box);
    return box;
}

} // namespace Platform
