#include "platform/qt/QtAlerts.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace Platform {
namespace {

// Raises and activates a dialog once it is on screen, so it comes up in front of the
// application the user is working in.
void bringToFront(QMessageBox& box) {
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
}

} // namespace

void QtAlerts::bringFrontmost() {
    // Nothing to activate until the alert exists; showCaution raises it.
}

void QtAlerts::showCaution(const std::string& message, const std::string& explanation) {
    QMessageBox box(QMessageBox::Warning, QString(), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.setObjectName("CautionAlert");
    box.setInformativeText(QString::fromStdString(explanation));
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    bringToFront(box);
    box.exec();
}

void QtAlerts::showError(const std::string& message) {
    // Also on stderr, for a program started from a terminal or a session log.
    std::fprintf(stderr, "tovalin-dove: %s\n", message.c_str());
    // Does not wait: errors can come up during start-up, before the event loop runs.
    auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(),
                                QString::fromStdString(message), QMessageBox::Ok);
    box->setObjectName("ErrorMessage");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace Platform
