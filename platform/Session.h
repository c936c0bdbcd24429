#pragma once
// Which desktop session the program runs in, and which backend's services serve it.

namespace Platform {

// True in a Wayland session (WAYLAND_DISPLAY is set), whatever Qt platform the program uses.
bool isWaylandSession();

// The display server the program's windows and clipboard talk to.
enum class Backend {
    X11,     // Qt's xcb platform plugin: an X server, or XWayland in a Wayland session
    Wayland, // Qt's wayland platform plugin: the compositor itself
};

// Once the QGuiApplication exists: the backend of the Qt platform plugin it runs on.
Backend currentBackend();

// The desktop of a Wayland session, as far as it matters for binding a key to a command.
enum class WaylandDesktop { Sway, Kde, Gnome, Other };

// From SWAYSOCK and XDG_CURRENT_DESKTOP.
WaylandDesktop currentWaylandDesktop();

} // namespace Platform
