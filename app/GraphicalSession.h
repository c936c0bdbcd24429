#pragma once
// Whether the program can reach a display before Qt tries: Qt aborts the process when its
// platform plugin finds none.

#include <QString>

namespace GraphicalSession {

// Why no display can be reached, for the user; empty when one can (or when the Qt platform
// chosen is not one that needs a display server, as for the offscreen platform).
QString unreachableReason();

} // namespace GraphicalSession
