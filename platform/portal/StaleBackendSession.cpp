#include "platform/portal/StaleBackendSession.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>

namespace Platform {

namespace {

const QString kBackendPrefix = QStringLiteral("org.freedesktop.impl.portal.desktop.");
const QString kBackendSessionInterface = QStringLiteral("org.freedesktop.impl.portal.Session");

} // namespace

QString portalSessionPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2").arg(sender, token);
}

void closeStaleBackendSession(const QDBusConnection& bus, const QString& sessionPath) {
    const QDBusMessage list = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(list));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [bus, sessionPath, watcher]() mutable {
                         watcher->deleteLater();
                         const QDBusPendingReply<QStringList> names = *watcher;
                         if (names.isError())
                             return;
                         for (const QString& name : names.value()) {
                             if (!name.startsWith(kBackendPrefix))
                                 continue;
                             QDBusMessage close = QDBusMessage::createMethodCall(
                                 name, sessionPath, kBackendSessionInterface,
                                 QStringLiteral("Close"));
                             close.setAutoStartService(false);
                             bus.send(close);
                         }
                     });
}

} // namespace Platform
