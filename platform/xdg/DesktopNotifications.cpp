/*
 * Sends each notification as an asynchronous Notify call to the notification service on the bus,
 * and reports through onShown whether an id came back. The returned id is kept in m_lastId and
 * passed as the replaces id of the next call. Call watchers and handlers are children or contexts
 * of m_calls.
 */
#include "platform/xdg/DesktopNotifications.h"

#include "ProductInfo.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMetaObject>
#include <QVariantMap>
#include <utility>

namespace Platform {

DesktopNotifications::DesktopNotifications(const QDBusConnection& bus) : m_bus(bus) {}

void DesktopNotifications::notify(const std::string& summary, const std::string& body,
                                  ShownHandler onShown) {
    if (!m_bus.isConnected()) {
        // Answered from the event loop all the same, as when the bus says no.
        QMetaObject::invokeMethod(
            &m_calls,
            [onShown = std::move(onShown)] {
                if (onShown)
                    onShown(false);
            },
            Qt::QueuedConnection);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QString appId = QString::fromUtf8(ProductInfo::kApplicationId);
    // Per the notification spec: desktop-entry names the application, transient keeps the
    // notification out of history, and urgency 0 is low.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), appId},
                            {QStringLiteral("transient"), true},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(0))}};
    // The order follows Notify's signature: app name, replaces id, icon, summary, body, actions,
    // hints and expire timeout, where -1 lets the server decide.
    call << QString::fromUtf8(ProductInfo::kProductName) << m_lastId << appId
         << QString::fromStdString(summary) << QString::fromStdString(body) << QStringList()
         << hints << -1;
    // Without a daemon that runs or can be started, the bus itself answers with an error at
    // once.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kAnswerTimeoutMs), &m_calls);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_calls,
                     [this, watcher, onShown = std::move(onShown)] {
                         const QDBusPendingReply<uint> reply = *watcher;
                         // deleteLater, because the watcher is still emitting this signal.
                         watcher->deleteLater();
                         // A failed or timed-out call keeps the previous id.
                         if (reply.isValid())
                             m_lastId = reply.value();
                         if (onShown)
                             onShown(reply.isValid());
                     });
}

} // namespace Platform
