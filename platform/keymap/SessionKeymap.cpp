/*
 * Finds the keymap of this session's keyboard by trying the Wayland compositor first (only in a
 * Wayland session), then the X server, then XKB's default rules. Each source gives nothing on
 * failure, so the next one is tried. Only the Wayland path prints its reason to stderr.
 * sessionPhysicalKey builds a new keymap on every call, and without one it keeps the keycode with
 * an empty keysym name.
 */
#include "platform/keymap/SessionKeymap.h"

#include "platform/Session.h"
#include "platform/wayland/SeatKeymap.h"

#include <cstdio>
#include <memory>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>

namespace Platform {

namespace {

std::optional<Keymap> fromWayland() {
    QString why;
    if (const std::optional<std::string> text = Wayland::readSeatKeymap(&why)) {
        if (std::optional<Keymap> keymap = Keymap::fromText(*text))
            return keymap;
        // Reached only when text was read but did not compile; otherwise `why` already holds
        // readSeatKeymap's reason.
        why = QStringLiteral("its keymap does not compile");
    }
    std::fprintf(stderr, "tovalin-dove: No keymap from the Wayland compositor (%s).\n",
                 qPrintable(why));
    return std::nullopt;
}

std::optional<Keymap> fromX11() {
    using XConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
    // xcb_connect returns a connection object even when it fails, so the error is checked before
    // any use, and the deleter disconnects on every return path.
    const XConnection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0 ||
        !xkb_x11_setup_xkb_extension(
            connection.get(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return std::nullopt;
    // A negative id means the server named no core keyboard.
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection.get());
    if (device < 0)
        return std::nullopt;
    using Context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>;
    const Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
    if (!context)
        return std::nullopt;
    return Keymap::adopt(xkb_x11_keymap_new_from_device(context.get(), connection.get(), device,
                                                        XKB_KEYMAP_COMPILE_NO_FLAGS));
}

} // namespace

std::optional<Keymap> sessionKeymap() {
    if (isWaylandSession())
        if (std::optional<Keymap> keymap = fromWayland())
            return keymap;
    // XWayland's keymap follows the compositor's keyboard too.
    if (std::optional<Keymap> keymap = fromX11())
        return keymap;
    return Keymap::fromDefaultRules();
}

Keys::PhysicalKey sessionPhysicalKey(const Keys::KeyCombination& keys) {
    if (const std::optional<Keymap> keymap = sessionKeymap())
        return keymap->physicalKey(keys);
    return {keys.xkbKeycode(), {}};
}

} // namespace Platform
