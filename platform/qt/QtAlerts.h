#pragma once

#include "platform/Alerts.h"

#include <QMessageBox>
#include <QString>
#include <functional>

namespace Platform {

// Alerts as QMessageBox dialogs.
class QtAlerts final : public Alerts {
public:
    void bringFrontmost() override;
    void showCaution(const std::string& message, const std::string& explanation,
                     std::function<void()> closed, std::function<void()> convertAnyway) override;
    void showError(const std::string& message) override;
    // Its "Open Preferences" button runs the action given to setOpenPreferences.
    void showSettingsWarning(const std::string& message) override;
    void setOpenPreferences(std::function<void()> open);

private:
    std::function<void()> m_openPreferences;
};

// A message box titled with the product's name that does not wait for the user: shown,
// raised and deleted when closed. `message` may hold Localization::literal() units, which
// no line break splits. Also written to standard error, for a session log.
QMessageBox* showMessage(QMessageBox::Icon icon, const QString& objectName, const QString& message);
// The same message box, not shown yet, with `buttons`: for a caller that gives it buttons of
// its own before present() shows it (a box decides which button Escape presses when shown).
QMessageBox* makeMessage(QMessageBox::Icon icon, const QString& objectName, const QString& message,
                         QMessageBox::StandardButtons buttons = QMessageBox::Ok);
void present(QMessageBox* box);

} // namespace Platform
