#pragma once
// Notifications through org.freedesktop.Notifications on the session bus, which every Linux
// desktop's notification daemon serves.

#include "platform/Notifications.h"

#include <QDBusConnection>
#include <QString>

namespace Platform {

class DesktopNotifications final : public Notifications {
public:
    explicit DesktopNotifications(const QDBusConnection& bus = QDBusConnection::sessionBus());
    // Asks the daemon without waiting for it to show; false when no daemon runs or can be
    // started. Each notification replaces the one before it.
    bool notify(const std::string& summary, const std::string& body) override;

private:
    QDBusConnection m_bus;
    uint m_lastId = 0;
};

} // namespace Platform
