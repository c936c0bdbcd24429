/*
 * Runs a nested QEventLoop until end() sets the ended flag, a single-shot timer fires at the
 * deadline, or exec() returns on its own; run() checks the ended flag first, so end() wins even if
 * the timer fired too.
 */
#include "platform/DeadlineLoop.h"

#include <QTimer>
#include <algorithm>
#include <chrono>

namespace Platform {

DeadlineLoop::DeadlineLoop(QDeadlineTimer deadline) : m_deadline(deadline) {}

void DeadlineLoop::end() {
    m_ended = true;
    m_loop.quit();
}

DeadlineLoop::Wait DeadlineLoop::run() {
    // An end() before run() is answered here, without entering the loop.
    if (m_ended)
        return Wait::Ended;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &m_loop, [this, &timedOut] {
        timedOut = true;
        m_loop.quit();
    });
    if (!m_deadline.isForever())
        timer.start(std::chrono::milliseconds(std::max<qint64>(m_deadline.remainingTime(), 0)));
    m_loop.exec(); // returns at once when the application is quitting
    if (m_ended)
        return Wait::Ended;
    return timedOut ? Wait::TimedOut : Wait::Cancelled;
}

} // namespace Platform
