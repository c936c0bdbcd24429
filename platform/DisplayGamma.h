#pragma once
// Dimming of the first display through its gamma ramp.

#include <functional>
#include <memory>

namespace Platform {

class DisplayGamma {
public:
    virtual ~DisplayGamma() = default;
    // False where a fade would not show: no usable ramp, or a display whose ramp changes
    // nothing on screen (XWayland).
    virtual bool canFade() { return true; }
    // Starts moving the display from its present level to `intensity` (1000 = the ramp that
    // was in place before the first fade) over `ticks` sixtieths of a second, toward black,
    // and returns at once: the fade is stepped from the event loop. `done` runs once, when the
    // display has reached `intensity`, or when restore() or a later fade cut this one short;
    // it may run before this returns when there is nothing to fade. Never when the object is
    // destroyed first.
    virtual void fadeGammaTo(int intensity, int ticks, std::function<void()> done) = 0;
    // Puts back the exact ramp saved before the first fade, at once, and ends a running fade.
    // Safe to call any time.
    virtual void restore() = 0;
    // Puts back a ramp that an earlier run left dimmed (it was killed during a fade). Called
    // once at start-up by the one running copy; fades do it too.
    virtual void restoreLeftover() {}
};

} // namespace Platform
