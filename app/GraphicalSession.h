#pragma once
// Whether the program can reach a display before Qt tries: Qt aborts the process when its
// platform plugin finds none.

#include <QString>
#include <optional>

namespace GraphicalSession {

// The display that cannot be reached (DISPLAY's value, empty when none is set); nothing when
// one can be reached, or when the Qt platform chosen needs no display server (offscreen). The
// connection that found the display stays open until releaseProbe(): an X server whose last
// client leaves resets itself (its gamma ramps among what it starts afresh), so it is closed
// only once Qt holds a connection of its own.
std::optional<QString> unreachableDisplay();
void releaseProbe();

} // namespace GraphicalSession
