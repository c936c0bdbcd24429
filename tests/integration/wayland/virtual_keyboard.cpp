// A keyboard for tests on wlroots compositors (sway): a virtual keyboard
// (zwp_virtual_keyboard_v1) with XKB's default keymap, as a real keyboard nobody set a layout
// for has it, that presses keys by their evdev codes. Unlike wtype, which makes a keymap of
// its own where every key sends what it names, a key here sends what it sends on a real
// keyboard: the key F14 (evdev 184) sends XF86Launch5.
//
//   virtual_keyboard CHORD...   each chord ("125+184": Super+F14) in turn: its keys pressed
//                               in order, then released in reverse
//   virtual_keyboard [--keymap FILE] --hold
//                               a keyboard (with the keymap in FILE, XKB text) that stays on
//                               the seat, printing "ready"; each line of standard input, chords
//                               separated by spaces, is typed and answered by "ok"; it goes
//                               when standard input ends

#include "key_chords.h"
#include "virtual-keyboard-unstable-v1-client.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t /*version*/) {
    auto* globals = static_cast<Globals*>(data);
    const std::string_view which(interface);
    if (which == wl_seat_interface.name && !globals->seat)
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (which == zwp_virtual_keyboard_manager_v1_interface.name)
        globals->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void onGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

int fail(const char* why) {
    std::fprintf(stderr, "virtual_keyboard: %s\n", why);
    return 1;
}

// The keymap text in a file the compositor can map.
int keymapFile(const std::string& text) {
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    // The size given to the compositor counts the final NUL.
    if (write(fd, text.c_str(), text.size() + 1) != ssize_t(text.size() + 1)) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::vector<std::uint32_t>> chords;
    std::string keymapPath;
    bool hold = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--hold") {
            hold = true;
            continue;
        }
        if (std::string_view(argv[i]) == "--keymap" && i + 1 < argc) {
            keymapPath = argv[++i];
            continue;
        }
        const std::optional<std::vector<std::uint32_t>> chord = parseChord(argv[i]);
        if (!chord)
            return fail("a chord is evdev codes joined by +");
        chords.push_back(*chord);
    }
    if (chords.empty() && !hold)
        return fail("usage: virtual_keyboard [--keymap FILE] [--hold] CHORD...");

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names defaults{};
    xkb_keymap* keymap = nullptr;
    if (keymapPath.empty()) {
        keymap = xkb_keymap_new_from_names(context, &defaults, XKB_KEYMAP_COMPILE_NO_FLAGS);
    } else if (FILE* file = std::fopen(keymapPath.c_str(), "r")) {
        keymap = xkb_keymap_new_from_file(context, file, XKB_KEYMAP_FORMAT_TEXT_V1,
                                          XKB_KEYMAP_COMPILE_NO_FLAGS);
        std::fclose(file);
    }
    if (!keymap)
        return fail("the keymap does not compile");
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const std::string keymapText(text);
    std::free(text);
    xkb_state* state = xkb_state_new(keymap);

    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return fail("no Wayland compositor");
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager)
        return fail("the compositor offers no seat or no virtual keyboards");

    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.manager, globals.seat);
    const int fd = keymapFile(keymapText);
    if (fd < 0)
        return fail("cannot write the keymap");
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   std::uint32_t(keymapText.size() + 1));
    close(fd);
    wl_display_roundtrip(display); // the compositor has the keyboard before its first key

    std::uint32_t time = 1;
    const auto send = [&](std::uint32_t code, bool down) {
        zwp_virtual_keyboard_v1_key(keyboard, time++, code,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                         : WL_KEYBOARD_KEY_STATE_RELEASED);
        // The modifiers the keys make, as a keyboard's driver reports them.
        xkb_state_update_key(state, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(
            keyboard, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
            xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
            xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
            xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
        wl_display_roundtrip(display);
    };
    const auto type = [&](const std::vector<std::uint32_t>& chord) {
        for (const std::uint32_t code : chord)
            send(code, true);
        for (auto code = chord.rbegin(); code != chord.rend(); ++code)
            send(*code, false);
    };
    for (const std::vector<std::uint32_t>& chord : chords)
        type(chord);
    if (hold) {
        std::puts("ready");
        std::fflush(stdout);
        std::string line;
        for (int c = std::getchar(); c != EOF; c = std::getchar()) {
            if (c != '\n') {
                line += char(c);
                continue;
            }
            bool typed = true;
            std::istringstream words(line);
            for (std::string word; words >> word;) {
                const std::optional<std::vector<std::uint32_t>> chord = parseChord(word);
                typed = typed && chord.has_value();
                if (chord)
                    type(*chord);
            }
            line.clear();
            std::puts(typed && wl_display_get_error(display) == 0 ? "ok" : "failed");
            std::fflush(stdout);
        }
    }

    zwp_virtual_keyboard_v1_destroy(keyboard);
    const int error = wl_display_roundtrip(display) < 0 ? wl_display_get_error(display) : 0;
    zwp_virtual_keyboard_manager_v1_destroy(globals.manager);
    wl_seat_destroy(globals.seat);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    if (error != 0)
        return fail("the compositor refused the keyboard");
    return 0;
}
