/*
 * Connects Qt to xcb: it fetches the connection Qt's xcb plugin already holds, and picks the root
 * window of the screen that $DISPLAY names.
 */
#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace Platform::X11 {

xcb_connection_t* qtConnection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t defaultRootWindow(xcb_connection_t* connection) {
    int screenNumber = 0;
    char* host = nullptr;
    int display = 0;
    // A null name makes xcb_parse_display read $DISPLAY, so ":0.1" gives screen 1; a parse failure
    // falls back to screen 0. The host string it allocates is freed at once.
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber) == 0)
        screenNumber = 0;
    std::free(host);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The first root is kept as the fallback when the number exceeds the screens. For example,
    // ":0.3" on a two-screen server yields screen 0's root. With no screens at all the result is
    // XCB_WINDOW_NONE.
    xcb_window_t first = it.rem > 0 ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
        if (i == screenNumber)
            return it.data->root;
    }
    return first;
}

} // namespace Platform::X11
