#pragma once
// The ramp a display had before a fade down, kept in a small file while the display is dimmed
// ($XDG_RUNTIME_DIR/tovalin-dove/), so that a run of the program killed mid-fade (SIGKILL, a
// crash) does not leave the display dimmed for good: the next run puts the ramp back.

#include "platform/x11/RandrGammaRamp.h"

#include <optional>
#include <string>
#include <xcb/randr.h>

namespace Platform::X11 {

class SavedGammaRamp {
public:
    // Files go to `directory` (created, mode 0700, when first needed), named after the display
    // ("host:number" as in $DISPLAY) and the CRTC. An empty directory keeps nothing.
    SavedGammaRamp(std::string directory, std::string display);

    // Writes the ramp for the CRTC, replacing the file atomically. False when it could not.
    bool keep(xcb_randr_crtc_t crtc, const GammaRamp& ramp) const;
    // The ramp kept for this display and CRTC, when a well-formed file holds one.
    std::optional<GammaRamp> kept(xcb_randr_crtc_t crtc) const;
    // Removes the file.
    void forget(xcb_randr_crtc_t crtc) const;

    std::string path(xcb_randr_crtc_t crtc) const;

    // The directory for the running session: $XDG_RUNTIME_DIR/tovalin-dove, empty without
    // $XDG_RUNTIME_DIR.
    static std::string sessionDirectory();
    // "host:number" of $DISPLAY.
    static std::string displayName();

private:
    std::string m_directory;
    std::string m_display;
};

// Whether `present` is `saved` scaled down by one factor, as a fade leaves it (each entry within
// 2 of the saved entry times the factor, the factor at most 1).
bool isScaledDown(const GammaRamp& present, const GammaRamp& saved);

} // namespace Platform::X11
