#pragma once
// Whether the program can reach a display before Qt tries: Qt aborts the process when its
// platform plugin finds none.

#include <QString>

namespace GraphicalSession {

// Why no display can be reached, for the user; empty when one can (or when the Qt platform
// chosen is not one that needs a display server, as for the offscreen platform). The
// connection that found the display stays open until releaseProbe(): an X server whose last
// client leaves resets itself (its gamma ramps among what it starts afresh), so it is closed
// only once Qt holds a connection of its own.
QString unreachableReason();
void releaseProbe();

} // namespace GraphicalSession
