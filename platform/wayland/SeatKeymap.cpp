/*
 * Reads the compositor's keyboard keymap over a short Wayland connection of its own. Listeners
 * fill a shared SeatState. The registry yields the first wl_seat, binding that seat yields its
 * capabilities, and when it has a keyboard, getting the keyboard yields the keymap as a descriptor
 * that is mapped and copied. Each step is awaited with a sync against one deadline. Afterwards the
 * keyboard and seat are released and the connection flushed, and either the keymap or one reason
 * is returned.
 */
#include "platform/wayland/SeatKeymap.h"

#include "platform/wayland/WaylandConnection.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace Platform::Wayland {

namespace {

// A compositor answers at once; this only bounds a hung one.
constexpr std::chrono::seconds kWait{5};
// wl_seat 5 brings release; nothing newer is needed.
constexpr std::uint32_t kSeatVersion = 5;

// Filled by the listeners: seatName stays 0 until a seat is announced, and the optionals stay
// empty until their events arrive.
struct SeatState {
    std::uint32_t seatName = 0;
    std::uint32_t seatVersion = 0;
    std::optional<std::uint32_t> capabilities;
    std::optional<std::string> keymap;
    QString keymapError;
};

void onGlobal(void* data, wl_registry* /*registry*/, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto* state = static_cast<SeatState*>(data);
    // Only the first seat announced is kept; any later ones are ignored.
    if (state->seatName == 0 && std::string_view(interface) == wl_seat_interface.name) {
        state->seatName = name;
        // The version is capped: a compositor offering 8 is bound at 5, while one offering 3 is
        // bound at 3 and its seat is later destroyed rather than released.
        state->seatVersion = std::min(version, kSeatVersion);
    }
}

// Removals are ignored; the connection lives only for one call.
void onGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

void onCapabilities(void* data, wl_seat* /*seat*/, std::uint32_t capabilities) {
    static_cast<SeatState*>(data)->capabilities = capabilities;
}

void onSeatName(void* /*data*/, wl_seat* /*seat*/, const char* /*name*/) {}

const wl_seat_listener kSeatListener = {onCapabilities, onSeatName};

// The keymap arrives as a file descriptor to map, `size` bytes with a final NUL.
void onKeymap(void* data, wl_keyboard* /*keyboard*/, std::uint32_t format, std::int32_t fd,
              std::uint32_t size) {
    auto* state = static_cast<SeatState*>(data);
    // Another format, or an empty map, is recorded as an error; the descriptor is still closed
    // below.
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
        state->keymapError = QStringLiteral("the compositor's keymap is in no XKB form");
    } else if (void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
               mapped == MAP_FAILED) {
        state->keymapError = QStringLiteral("the compositor's keymap could not be read");
    } else {
        // Copies all `size` bytes, the final NUL included, before unmapping.
        state->keymap = std::string(static_cast<const char*>(mapped), size);
        munmap(mapped, size);
    }
    close(fd);
}

// The listener needs every slot filled; the events besides the keymap are not used.
void onEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void onLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void onKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void onModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                 std::uint32_t) {}
void onRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

const wl_keyboard_listener kKeyboardListener = {onKeymap, onEnter,     onLeave,
                                                onKey,    onModifiers, onRepeatInfo};

} // namespace

std::optional<std::string> readSeatKeymap(QString* why) {
    const std::unique_ptr<Connection> connection = Connection::open(why);
    if (!connection)
        return std::nullopt;
    // One deadline bounds every sync below, so the whole call takes at most kWait.
    const QDeadlineTimer deadline(kWait);
    SeatState state;
    wl_registry_add_listener(connection->registry(), &kRegistryListener, &state);
    // A missing seat is told apart from a lost connection by whether the connection is still
    // usable.
    if (connection->sync(deadline) != Connection::Wait::Done || state.seatName == 0) {
        *why = connection->usable() ? QStringLiteral("the compositor offers no seat")
                                    : connection->error();
        return std::nullopt;
    }
    auto* seat = static_cast<wl_seat*>(wl_registry_bind(connection->registry(), state.seatName,
                                                        &wl_seat_interface, state.seatVersion));
    wl_seat_add_listener(seat, &kSeatListener, &state);
    // A compositor sends the capabilities when the seat is bound and the keymap when the
    // keyboard is made: each has come by the answer to the next sync, or never comes (a seat
    // whose keyboard has no keymap yet).
    wl_keyboard* keyboard = nullptr;
    const bool seated =
        connection->sync(deadline) == Connection::Wait::Done && state.capabilities.has_value();
    if (seated && (*state.capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) {
        keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(keyboard, &kKeyboardListener, &state);
        // The result is not checked: a keymap that did not arrive shows below as state.keymap
        // being empty.
        connection->sync(deadline);
    }
    if (keyboard) {
        // Release needs a keyboard of a version that has that request; otherwise only the
        // client-side proxy is destroyed.
        if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(keyboard);
        else
            wl_keyboard_destroy(keyboard);
    }
    if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(seat);
    else
        wl_seat_destroy(seat);
    // Sends the release requests before the connection is closed on return.
    connection->flush();
    if (state.keymap)
        return state.keymap;
    // The first cause that applies is reported: a bad keymap, then a lost connection, then no
    // answer, then a keyboard without a keymap, then no keyboard.
    if (!state.keymapError.isEmpty())
        *why = state.keymapError;
    else if (!connection->usable())
        *why = connection->error();
    else if (!seated)
        *why = QStringLiteral("the compositor did not describe its seat in time");
    else if (keyboard)
        *why = QStringLiteral("the seat's keyboard has no keymap yet");
    else
        *why = QStringLiteral("the seat has no keyboard");
    return std::nullopt;
}

} // namespace Platform::Wayland
