#include "platform/portal/PortalHostRegistration.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QVariantMap>
#include <vector>

namespace Platform {

QDBusConnection dedicatedPortalConnection() {
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                         QStringLiteral("tovalin-dove-portal"));
}

namespace {

// A connection's registration: whether the portal has answered, what, and who waits for it.
struct Registration {
    bool answered = false;
    bool registered = false;
    std::vector<std::function<void(bool)>> waiting;
};

// By connection name; the main thread only.
QHash<QString, Registration>& registrations() {
    static QHash<QString, Registration> all;
    return all;
}

} // namespace

void registerHostApplication(QDBusConnection& bus, const QString& appId) {
    if (!bus.isConnected() || registrations().contains(bus.name()))
        return;
    registrations().insert(bus.name(), {});

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.host.portal.Registry"), QStringLiteral("Register"));
    call.setArguments({appId, QVariantMap{}});
    // Nothing waits on the answer but what asks for it through afterHostRegistration: a portal
    // without the registry (before 1.19) names the program by other means, and one that already
    // knows the connection keeps what it knows; whatever the portal then does with the shortcut
    // is reported by the shortcut session.
    call.setAutoStartService(true);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, name = bus.name()] {
                         watcher->deleteLater();
                         Registration& registration = registrations()[name];
                         registration.answered = true;
                         const bool registered = !watcher->isError();
                         registration.registered = registered;
                         const auto waiting = std::move(registration.waiting);
                         for (const auto& then : waiting)
                             then(registered);
                     });
}

void afterHostRegistration(const QDBusConnection& bus, std::function<void(bool registered)> then) {
    const auto found = registrations().find(bus.name());
    if (found == registrations().end() || found->answered) {
        then(found != registrations().end() && found->registered);
        return;
    }
    found->waiting.push_back(std::move(then));
}

} // namespace Platform
