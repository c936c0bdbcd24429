/*
 * Keeps a Wayland display connection running on the Qt event loop. Two QSocketNotifiers watch the
 * display's file descriptor. The read notifier drives readEvents, which dispatches queued and
 * newly read events, flushes any requests the handlers made, and emits dispatched. The write
 * notifier is switched on only while a flush is left waiting on a full socket. The first error is
 * latched by fail, which silences both notifiers and emits failed. waitUntil and sync block
 * callers by running a DeadlineLoop that these two signals end.
 */
#include "platform/wayland/WaylandConnection.h"

#include "platform/DeadlineLoop.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <wayland-client.h>

namespace Platform::Wayland {

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

std::unique_ptr<Connection> Connection::open(QString* why) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        // This name is used only for the message; when WAYLAND_DISPLAY is unset, libwayland also
        // falls back to "wayland-0". errno still holds the cause from wl_display_connect.
        const QByteArray name = qgetenv("WAYLAND_DISPLAY");
        *why = QStringLiteral("Cannot connect to the Wayland compositor \"%1\": %2")
                   .arg(QString::fromLocal8Bit(name.isEmpty() ? "wayland-0" : name),
                        systemError(errno));
        return nullptr;
    }
    return std::unique_ptr<Connection>(new Connection(display));
}

Connection::Connection(wl_display* display) : m_display(display) {
    const int fd = wl_display_get_fd(m_display);
    m_readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_readable.get(), &QSocketNotifier::activated, this, &Connection::readEvents);
    // A writable socket would fire this notifier on every loop pass, so it stays off until flush
    // meets EAGAIN.
    m_writable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    m_writable->setEnabled(false);
    connect(m_writable.get(), &QSocketNotifier::activated, this, &Connection::flush);
}

Connection::~Connection() {
    // The notifiers go before the disconnect, so none of them is left watching a closed
    // descriptor.
    m_readable.reset();
    m_writable.reset();
    if (m_registry)
        wl_registry_destroy(m_registry);
    // Whatever the owner of this connection still holds must be gone by now.
    wl_display_flush(m_display);
    wl_display_disconnect(m_display);
}

wl_registry* Connection::registry() {
    if (!m_registry) {
        m_registry = wl_display_get_registry(m_display);
        // wl_display_get_registry only queues the request; the flush sends it so that the globals
        // start arriving.
        flush();
    }
    return m_registry;
}

void Connection::fail(const QString& why) {
    // Only the first failure is kept, so error() names the original cause and failed is emitted
    // only once.
    if (!m_error.isEmpty())
        return;
    m_error = why;
    m_readable->setEnabled(false);
    m_writable->setEnabled(false);
    emit failed();
}

void Connection::flush() {
    if (!usable())
        return;
    // wl_display_flush returns the number of bytes sent, or -1 with errno set.
    if (wl_display_flush(m_display) >= 0) {
        m_writable->setEnabled(false);
        return;
    }
    if (errno == EAGAIN) {
        m_writable->setEnabled(true); // the rest goes out once the socket takes more
        return;
    }
    fail(QStringLiteral("The connection to the Wayland compositor failed: %1")
             .arg(systemError(errno)));
}

void Connection::readEvents() {
    if (!usable())
        return;
    // Events already queued (read by an earlier call) go out first, then what the socket has.
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0)
            break;
    }
    if (wl_display_get_error(m_display) == 0) {
        // On failure wl_display_read_events records the error on the display, and the check that
        // follows reports it.
        if (wl_display_read_events(m_display) == 0)
            wl_display_dispatch_pending(m_display);
    }
    if (const int error = wl_display_get_error(m_display); error != 0) {
        // EPROTO is the code libwayland records when the compositor reports a protocol error.
        if (error == EPROTO)
            fail(QStringLiteral("The Wayland compositor ended the connection after a protocol "
                                "error."));
        else
            fail(QStringLiteral("The connection to the Wayland compositor was lost: %1")
                     .arg(systemError(error)));
        return;
    }
    flush(); // event handlers may have made requests
    // The signal comes after the flush, so a waiter that reacts to it already has the handlers'
    // requests on their way.
    emit dispatched();
}

Connection::Wait Connection::waitUntil(const std::function<bool()>& done, QDeadlineTimer deadline) {
    // done is tested before usable, and again after the loop. A condition that is already met
    // therefore yields Done even when the connection has failed meanwhile.
    if (done())
        return Wait::Done;
    if (!usable())
        return Wait::Failed;
    if (deadline.hasExpired())
        return Wait::TimedOut;
    DeadlineLoop wait(deadline);
    // The lambdas capture locals by reference. Because the loop's context object is the receiver,
    // Qt removes these connections when that object is destroyed.
    connect(this, &Connection::dispatched, wait.context(), [&] {
        if (done())
            wait.end();
    });
    connect(this, &Connection::failed, wait.context(), [&wait] { wait.end(); });
    const DeadlineLoop::Wait waited = wait.run();
    if (done())
        return Wait::Done;
    if (!usable())
        return Wait::Failed;
    // If the loop ended neither by reaching done nor by failure, and not by its deadline, the wait
    // is reported as Cancelled.
    return waited == DeadlineLoop::Wait::TimedOut ? Wait::TimedOut : Wait::Cancelled;
}

namespace {

// data points at the bool that sync keeps on its stack. A sync callback fires only once, so it is
// destroyed here.
void onSyncDone(void* data, wl_callback* callback, std::uint32_t /*serial*/) {
    *static_cast<bool*>(data) = true;
    wl_callback_destroy(callback);
}

const wl_callback_listener kSyncListener = {onSyncDone};

} // namespace

Connection::Wait Connection::sync(QDeadlineTimer deadline) {
    if (!usable())
        return Wait::Failed;
    bool done = false;
    wl_callback* callback = wl_display_sync(m_display);
    wl_callback_add_listener(callback, &kSyncListener, &done);
    flush();
    // Each dispatch runs the predicate, which turns true once onSyncDone has set `done`.
    const Wait wait = waitUntil([&done] { return done; }, deadline);
    // A late answer then finds no listener: events for a destroyed proxy are dropped.
    if (!done)
        wl_callback_destroy(callback);
    return wait;
}

} // namespace Platform::Wayland
