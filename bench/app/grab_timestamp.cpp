// LD_PRELOAD shim for measuring start-up: prints the wall-clock time of the program's first
// key grab to stderr, then forwards to libxcb.

#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <xcb/xcb.h>

// When preloaded, this definition replaces libxcb's function of the same name. The signature must
// match exactly so that every argument reaches the real function unchanged.
extern "C" xcb_void_cookie_t xcb_grab_key_checked(xcb_connection_t* c, uint8_t owner_events,
                                                  xcb_window_t grab_window, uint16_t modifiers,
                                                  xcb_keycode_t key, uint8_t pointer_mode,
                                                  uint8_t keyboard_mode) {
    // Only the first call prints; later grabs go straight to libxcb.
    static bool reported = false;
    if (!reported) {
        reported = true;
        timespec now{};
        // CLOCK_REALTIME, so the time compares with wall-clock times taken outside the process.
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "first-grab %lld.%09ld\n", static_cast<long long>(now.tv_sec),
                     now.tv_nsec);
    }
    using Grab = xcb_void_cookie_t (*)(xcb_connection_t*, uint8_t, xcb_window_t, uint16_t,
                                       xcb_keycode_t, uint8_t, uint8_t);
    // RTLD_NEXT finds the next definition after this shim, libxcb's own. It is looked up once, on
    // the first call.
    static auto real = reinterpret_cast<Grab>(dlsym(RTLD_NEXT, "xcb_grab_key_checked"));
    return real(c, owner_events, grab_window, modifiers, key, pointer_mode, keyboard_mode);
}
