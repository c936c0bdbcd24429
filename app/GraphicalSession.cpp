#include "app/GraphicalSession.h"

#include <QByteArray>
#include <QtGlobal>
#include <memory>
#include <xcb/xcb.h>

namespace GraphicalSession {
namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

Connection& probe() {
    static Connection connection(nullptr, &xcb_disconnect);
    return connection;
}

bool displayOpens() {
    probe().reset(xcb_connect(nullptr, nullptr));
    return probe() && xcb_connection_has_error(probe().get()) == 0;
}

} // namespace

std::optional<QString> unreachableDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A Wayland platform finds its compositor itself and falls back to what the list names
    // next; platforms without a display server (offscreen) need none.
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return std::nullopt;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        // In a Wayland session without XWayland, Qt says itself what it misses.
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return QString();
        return std::nullopt;
    }
    if (!displayOpens())
        return QString::fromLocal8Bit(display);
    return std::nullopt;
}

void releaseProbe() {
    probe().reset();
}

} // namespace GraphicalSession
