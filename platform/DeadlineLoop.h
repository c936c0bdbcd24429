#pragma once
// Waiting without blocking: a nested event loop that runs until the awaited thing ends the
// wait, a deadline passes or the application quits. The program keeps answering meanwhile
// (the clipboard is served, other windows repaint).

#include <QDeadlineTimer>
#include <QEventLoop>

namespace Platform {

class DeadlineLoop {
public:
    enum class Wait {
        Ended,     // end() was called
        TimedOut,  // the deadline passed first
        Cancelled, // the application is quitting: exec() returned at once
    };

    explicit DeadlineLoop(QDeadlineTimer deadline);
    DeadlineLoop(const DeadlineLoop&) = delete;
    DeadlineLoop& operator=(const DeadlineLoop&) = delete;

    // The context for the connections whose handlers end the wait.
    QObject* context() { return &m_loop; }
    // Ends the wait, also before run() has started it.
    void end();
    // Runs the loop until one of the three happens.
    Wait run();

private:
    QDeadlineTimer m_deadline;
    QEventLoop m_loop;
    bool m_ended = false;
};

} // namespace Platform
