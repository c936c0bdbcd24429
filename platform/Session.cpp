#include "platform/Session.h"

#include <QGuiApplication>

namespace Platform {

bool isWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

Backend currentBackend() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? Backend::Wayland
                                                                                : Backend::X11;
}

} // namespace Platform
