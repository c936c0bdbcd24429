#pragma once
// A portal session that outlived the portal: when xdg-desktop-portal restarts while its
// desktop backend keeps running, the backend still holds the sessions of the old portal. A
// new session asked for with the same token gets the same path, which the backend refuses
// while its old session sits there.

#include <QDBusConnection>
#include <QString>
#include <functional>

namespace Platform {

// The path of this connection's portal session with `token`, as the portal names it.
QString portalSessionPath(const QDBusConnection& bus, const QString& token);

// Asks every desktop backend of the portal on the bus (org.freedesktop.impl.portal.desktop.*)
// to close its session at `sessionPath`; returns at once and starts no backend. `then` runs
// once every backend has answered (a backend without such a session answers with an error),
// so that a new session asked for afterwards finds the path free.
void closeStaleBackendSession(const QDBusConnection& bus, const QString& sessionPath,
                              std::function<void()> then);

} // namespace Platform
