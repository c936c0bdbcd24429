#include "app/GraphicalSession.h"

#include <QByteArray>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

namespace GraphicalSession {
namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

Connection& probe() {
    static Connection connection(nullptr, &xcb_disconnect);
    return connection;
}

bool displayOpens() {
    // An X server whose last client has just left resets itself and refuses connections for
    // a moment: a display is unreachable only when it still refuses after a couple of seconds.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        probe().reset(xcb_connect(nullptr, nullptr));
        if (probe() && xcb_connection_has_error(probe().get()) == 0)
            return true;
    }
    return false;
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
