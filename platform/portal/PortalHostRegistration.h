#pragma once
// Tells xdg-desktop-portal (1.19 and later) which application a program outside any sandbox
// is, through org.freedesktop.host.portal.Registry. Desktops that keep their permissions and
// dialogs per application (GNOME's global shortcuts) otherwise turn such a program away. The
// portal settles a connection's application at its first portal call, so this comes first.

#include <QDBusConnection>
#include <QString>
#include <functional>

namespace Platform {

// A session-bus connection of the program's shortcuts alone. Qt's platform theme reads the
// portal's settings on the shared session connection while the application starts, before the
// program could register it, and the portal settles that connection's application (none) then.
QDBusConnection dedicatedPortalConnection();

// Sends the registration without waiting for the answer: calls made after it on the same
// connection reach the portal after it. Once per connection.
void registerHostApplication(QDBusConnection& bus, const QString& appId);

// Runs `then` on the main thread once the portal has answered this connection's registration,
// with whether the portal now knows the program by its id (false too for a portal without the
// registry, or a connection never registered); at once when the answer is in.
void afterHostRegistration(const QDBusConnection& bus, std::function<void(bool registered)> then);

} // namespace Platform
