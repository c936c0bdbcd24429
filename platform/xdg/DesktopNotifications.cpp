#include "platform/xdg/DesktopNotifications.h"

#include "ProductInfo.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace Platform {

DesktopNotifications::DesktopNotifications(const QDBusConnection& bus) : m_bus(bus) {}

bool DesktopNotifications::notify(const std::string& summary, const std::string& body) {
    const QString service = QStringLiteral("org.freedesktop.Notifications");
    if (!m_bus.isConnected())
        return false;
    QDBusConnectionInterface* bus = m_bus.interface();
    if (!bus->isServiceRegistered(service).value() &&
        !bus->activatableServiceNames().value().contains(service))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QString appId = QString::fromUtf8(ProductInfo::kApplicationId);
    const QVariantMap hints{{QStringLiteral("desktop-entry"), appId},
                            {QStringLiteral("transient"), true},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(0))}};
    call << QString::fromUtf8(ProductInfo::kProductName) << m_lastId << appId
         << QString::fromStdString(summary) << QString::fromStdString(body) << QStringList()
         << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [this, watcher] {
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isValid())
            m_lastId = reply.value();
        watcher->deleteLater();
    });
    return true;
}

} // namespace Platform
