#pragma once

#include "platform/Alerts.h"

namespace Platform {

// Alerts as QMessageBox dialogs.
class QtAlerts final : public Alerts {
public:
    void bringFrontmost() override;
    void showCaution(const std::string& message, const std::string& explanation) override;
    void showError(const std::string& message) override;
};

} // namespace Platform
