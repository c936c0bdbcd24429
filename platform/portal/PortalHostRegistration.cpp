#include "platform/portal/PortalHostRegistration.h"

#include <QDBusMessage>
#include <QSet>
#include <QVariantMap>

namespace Platform {

QDBusConnection dedicatedPortalConnection() {
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                         QStringLiteral("tovalin-dove-portal"));
}

void registerHostApplication(QDBusConnection& bus, const QString& appId) {
    static QSet<QString> registered; // connection names; the main thread only
    if (!bus.isConnected() || registered.contains(bus.name()))
        return;
    registered.insert(bus.name());

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.host.portal.Registry"), QStringLiteral("Register"));
    call.setArguments({appId, QVariantMap{}});
    // No answer is awaited: a portal without the registry (before 1.19) names the program by
    // other means, and one that already knows the connection keeps what it knows; whatever
    // the portal then does with the shortcut is reported by the shortcut session.
    call.setAutoStartService(true);
    bus.send(call);
}

} // namespace Platform
