#include "app/GraphicalSession.h"

#include "i18n/LocalizedCommandLine.h"

#include <QByteArray>
#include <QtGlobal>
#include <memory>
#include <xcb/xcb.h>

namespace GraphicalSession {
namespace {

bool displayOpens() {
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    return connection && xcb_connection_has_error(connection.get()) == 0;
}

} // namespace

QString unreachableReason() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A Wayland platform finds its compositor itself and falls back to what the list names
    // next; platforms without a display server (offscreen) need none.
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        // In a Wayland session without XWayland, Qt says itself what it misses.
        return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                   ? LocalizedCommandLine::kNoGraphicalSession({})
                   : QString();
    if (!displayOpens())
        return LocalizedCommandLine::kNoGraphicalSession(QString::fromLocal8Bit(display));
    return {};
}

} // namespace GraphicalSession
