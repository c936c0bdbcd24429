#pragma once
// CRTC gamma ramps through the RandR extension.

#include <cstdint>
#include <optional>
#include <vector>
#include <xcb/randr.h>

namespace Platform::X11 {

struct GammaRamp {
    std::vector<std::uint16_t> red, green, blue;

    std::size_t size() const { return red.size(); }
    // Xvfb and some virtual displays report a ramp of zeros that does not show anything.
    bool isBlank() const;
    // Every entry multiplied by permille / 1000, rounded down.
    GammaRamp scaled(int permille) const;
    friend bool operator==(const GammaRamp&, const GammaRamp&) = default;
};

// The CRTC of the first display: the one showing the primary output, else the first CRTC with
// a mode. XCB_NONE without RandR 1.3 or without a lit CRTC.
xcb_randr_crtc_t firstDisplayCrtc(xcb_connection_t* connection, xcb_window_t root);

// The CRTC's ramp; nothing when it cannot be read or has no entries.
std::optional<GammaRamp> readGammaRamp(xcb_connection_t* connection, xcb_randr_crtc_t crtc);

// Sets the CRTC's ramp and waits for the server's answer; false when it was refused.
bool writeGammaRamp(xcb_connection_t* connection, xcb_randr_crtc_t crtc, const GammaRamp& ramp);

} // namespace Platform::X11
