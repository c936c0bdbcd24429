// A keyboard for tests on KWin: presses keys by their evdev codes through KWin's fake input
// device (org_kde_kwin_fake_input, version 4), which KWin feeds into its input pipeline like a
// real keyboard's events: the keys go through the seat's keymap (XKB's default one, where F14
// sends XF86Launch5), KWin's modifier state and its global shortcuts.
//
//   kwin_fake_keyboard CHORD...   each chord ("125+184": Super+F14) in turn: its keys pressed
//                                 in order, then released in reverse
//
// KWin lets only permitted clients use the interface: the test compositor runs without its
// permission checks.

#include "fake-input-client.h"
#include "key_chords.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>
#include <wayland-client.h>

namespace {

// The version that brought keyboard_key.
constexpr std::uint32_t kKeyboardVersion = 4;
// wl_keyboard's key states, which keyboard_key takes too.
constexpr std::uint32_t kReleased = 0;
constexpr std::uint32_t kPressed = 1;

struct Globals {
    org_kde_kwin_fake_input* fakeInput = nullptr;
    std::uint32_t version = 0;
};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto* globals = static_cast<Globals*>(data);
    if (std::string_view(interface) != org_kde_kwin_fake_input_interface.name ||
        version < kKeyboardVersion)
        return;
    globals->version = version;
    globals->fakeInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, kKeyboardVersion));
}

void onGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

int fail(const char* why) {
    std::fprintf(stderr, "kwin_fake_keyboard: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::vector<std::uint32_t>> chords;
    for (int i = 1; i < argc; ++i) {
        const std::optional<std::vector<std::uint32_t>> chord = parseChord(argv[i]);
        if (!chord)
            return fail("a chord is evdev codes joined by +");
        chords.push_back(*chord);
    }
    if (chords.empty())
        return fail("usage: kwin_fake_keyboard CHORD...");

    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return fail("no Wayland compositor");
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.fakeInput)
        return fail("the compositor offers no fake input of version 4 to this client");

    org_kde_kwin_fake_input_authenticate(globals.fakeInput, "tests", "press keys as a keyboard");
    // Each key reaches KWin before the next is sent, in order, as a keyboard's would.
    const auto send = [&](std::uint32_t code, std::uint32_t state) {
        org_kde_kwin_fake_input_keyboard_key(globals.fakeInput, code, state);
        return wl_display_roundtrip(display) >= 0;
    };
    bool sent = true;
    for (const std::vector<std::uint32_t>& chord : chords) {
        for (const std::uint32_t code : chord)
            sent = sent && send(code, kPressed);
        for (auto code = chord.rbegin(); code != chord.rend(); ++code)
            sent = sent && send(*code, kReleased);
    }
    const int error = sent ? 0 : wl_display_get_error(display);
    org_kde_kwin_fake_input_destroy(globals.fakeInput); // the proxy; the protocol has no request
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (error != 0)
        return fail("the compositor refused the keys");
    return 0;
}
