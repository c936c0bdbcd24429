#include "app/GraphicalSession.h"

#include "i18n/LocalizedCommandLine.h"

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

void releaseProbe() {
    probe().reset();
}

} // namespace GraphicalSession
