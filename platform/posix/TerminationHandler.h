#pragma once
// SIGINT and SIGTERM turned into a call on the main thread, so that the program can put the
// display back and quit cleanly instead of dying mid-fade.

#include <functional>

namespace Platform {

// Once a QCoreApplication exists: from now on SIGINT and SIGTERM run `onTerminate` from the
// main event loop (which should undo what must not outlive the process, then quit). Signals
// in a row are taken up together; only a signal that comes when an earlier one has waited
// 5 s for the main loop (it is stuck) ends the process the default way. Calling again replaces
// the callback. Returns false when the handler could not be set up (the signals then keep
// their default action).
bool installTerminationHandler(std::function<void()> onTerminate);

} // namespace Platform
