#pragma once
// Notifications through org.freedesktop.Notifications on the session bus, which every Linux
// desktop's notification daemon serves.

#include "platform/Notifications.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace Platform {

class DesktopNotifications final : public Notifications {
public:
    explicit DesktopNotifications(const QDBusConnection& bus = QDBusConnection::sessionBus());
    // One call to the daemon, answered later: shown when the daemon (started by the bus if
    // need be) returns the notification's id within kAnswerTimeoutMs. Each notification
    // replaces the one before it.
    void notify(const std::string& summary, const std::string& body, ShownHandler onShown) override;

    // A daemon that has not answered by then is taken as showing nothing, so that the
    // program's own sign is not held back for D-Bus's 25 s.
    static constexpr int kAnswerTimeoutMs = 5000;

private:
    QDBusConnection m_bus;
    uint m_lastId = 0;
    // Owns the calls under way: their answers are dropped when this object goes.
    QObject m_calls;
};

} // namespace Platform
