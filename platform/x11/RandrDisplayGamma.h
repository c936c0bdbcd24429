#pragma once
// Dimming of the first display through its RandR CRTC gamma ramp.

#include "platform/DisplayGamma.h"
#include "platform/x11/RandrGammaRamp.h"
#include "platform/x11/SavedGammaRamp.h"

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <optional>
#include <xcb/xcb.h>

namespace Platform {

class RandrDisplayGamma final : public DisplayGamma {
public:
    // `connection` must be Qt's xcb connection (X11::qtConnection()); main thread only. While
    // the display is dimmed, its ramp is kept by `saved`.
    RandrDisplayGamma(xcb_connection_t* connection, X11::SavedGammaRamp saved);
    // Restores the display. Destroy the object before the QGuiApplication.
    ~RandrDisplayGamma() override;
    RandrDisplayGamma(const RandrDisplayGamma&) = delete;
    RandrDisplayGamma& operator=(const RandrDisplayGamma&) = delete;

    // A fade away from full intensity first saves the ramp in place (in memory and in a file),
    // and the fade scales that ramp; reaching 1000 again puts the saved ramp back exactly and
    // forgets it. A timer steps it, so the event loop runs on meanwhile. Does nothing (and
    // `done` runs at once) when the display has no usable ramp (no RandR, size 0, all zeros). A
    // fade asked for during another one goes on from the level the first one reached.
    void fadeGammaTo(int intensity, int ticks, std::function<void()> done) override;
    // Puts the saved ramp back at once and ends a running fade (its `done` runs).
    void restore() override;
    // False on XWayland (its ramp changes nothing on screen) and where the first display has
    // no usable ramp.
    bool canFade() override;

    // When a file holds a ramp for the first display's CRTC and the CRTC shows that ramp
    // scaled down (as a fade left it), puts it back; removes the file either way.
    void restoreLeftover() override;

private:
    void restoreLeftover(xcb_randr_crtc_t crtc);
    bool saveRamp();
    bool show(int intensity);
    void finish(int intensity);
    void forget();
    void step();
    // Ends the running fade, if any, and runs its `done`.
    void endFade();

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    X11::SavedGammaRamp m_file;
    xcb_randr_crtc_t m_crtc = XCB_NONE;
    std::optional<X11::GammaRamp> m_saved;
    int m_shown = 1000; // intensity on the display now, in thousandths of the saved ramp
    // The running fade: from `m_from` to `m_to` over `m_durationMs`, stepped by `m_step`.
    QTimer m_step;
    QElapsedTimer m_clock;
    int m_from = 1000;
    int m_to = 1000;
    qint64 m_durationMs = 0;
    std::function<void()> m_done;
    std::optional<bool> m_onXWayland;
};

// Display gamma through RandR when the application runs on Qt's xcb platform plugin, its ramp
// kept under $XDG_RUNTIME_DIR while dimmed; null otherwise.
std::unique_ptr<DisplayGamma> makeRandrDisplayGamma();

} // namespace Platform
