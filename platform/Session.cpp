/*
 * Tells the session apart from the environment and Qt's platform name: Wayland from
 * WAYLAND_DISPLAY, the backend from the plugin name's prefix, and the desktop from SWAYSOCK and
 * then XDG_CURRENT_DESKTOP.
 */
#include "platform/Session.h"

#include <QGuiApplication>
#include <QStringList>

namespace Platform {

bool isWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

Backend currentBackend() {
    // Any name beginning "wayland", such as "wayland-egl", counts; every other plugin falls to
    // X11.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? Backend::Wayland
                                                                                : Backend::X11;
}

WaylandDesktop currentWaylandDesktop() {
    // SWAYSOCK decides before the desktop list is read.
    if (!qEnvironmentVariableIsEmpty("SWAYSOCK"))
        return WaylandDesktop::Sway;
    // A colon-separated list, most specific first.
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(QLatin1Char(':'));
    // The first known entry wins after lowering, so "ubuntu:GNOME" gives Gnome; an unset or empty
    // variable gives Other.
    for (const QString& desktop : desktops) {
        if (desktop == QLatin1String("sway"))
            return WaylandDesktop::Sway;
        if (desktop == QLatin1String("kde"))
            return WaylandDesktop::Kde;
        if (desktop == QLatin1String("gnome"))
            return WaylandDesktop::Gnome;
    }
    return WaylandDesktop::Other;
}

} // namespace Platform
