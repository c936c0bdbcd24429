/*
 * Works out the portal's session path for this connection and asks every running desktop backend
 * to close a session left at that path. `then` runs after all of them reply.
 */
#include "platform/portal/StaleBackendSession.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <memory>

namespace Platform {

namespace {

const QString kBackendPrefix = QStringLiteral("org.freedesktop.impl.portal.desktop.");
const QString kBackendSessionInterface = QStringLiteral("org.freedesktop.impl.portal.Session");

} // namespace

QString portalSessionPath(const QDBusConnection& bus, const QString& token) {
    // The unique name without its colon, dots turned to underscores: ":1.42" gives "1_42" and the
    // path ".../session/1_42/<token>".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2").arg(sender, token);
}

void closeStaleBackendSession(const QDBusConnection& bus, const QString& sessionPath,
                              std::function<void()> then) {
    const QDBusMessage list = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    auto* listing = new QDBusPendingCallWatcher(bus.asyncCall(list));
    QObject::connect(listing, &QDBusPendingCallWatcher::finished, listing, [=]() mutable {
        listing->deleteLater();
        const QDBusPendingReply<QStringList> names = *listing;
        // How many backends have yet to answer; `then` runs after the last.
        auto pending = std::make_shared<int>(1);
        const auto answered = [pending, then] {
            if (--*pending == 0 && then)
                then();
        };
        // A failed ListNames counts as no backends, so `then` still runs.
        for (const QString& name : names.isError() ? QStringList() : names.value()) {
            if (!name.startsWith(kBackendPrefix))
                continue;
            QDBusMessage close = QDBusMessage::createMethodCall(
                name, sessionPath, kBackendSessionInterface, QStringLiteral("Close"));
            // Only backends already running are asked; none is started for this.
            close.setAutoStartService(false);
            ++*pending;
            auto* closing = new QDBusPendingCallWatcher(bus.asyncCall(close));
            QObject::connect(closing, &QDBusPendingCallWatcher::finished, closing,
                             [closing, answered] {
                                 // Error replies count as answers too, so one backend without the
                                 // session does not stall `then`.
                                 closing->deleteLater();
                                 answered();
                             });
        }
        answered();
    });
}

} // namespace Platform
