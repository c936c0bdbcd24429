#pragma once
// Access to the X server through the connection of Qt's xcb platform plugin.

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace Platform::X11 {

// Qt's xcb connection, or null when the application does not run on the xcb platform plugin
// (Wayland, offscreen) or no QGuiApplication exists.
xcb_connection_t* qtConnection();

// The root window of the screen named by $DISPLAY (screen 0 when it names none).
xcb_window_t defaultRootWindow(xcb_connection_t* connection);

// Owns one xcb reply (or error) and frees it with free().
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> takeReply(T* reply) {
    return Reply<T>(reply, &std::free);
}

} // namespace Platform::X11
