/*
 * Moves clipboard bytes through pipes without blocking the Qt event loop. readToEnd empties a
 * nonblocking read end into a string; if the pipe has no end yet, it runs a DeadlineLoop with a
 * read notifier that drains again on each activation. Failure of the watched connection, or
 * `abandoned` returning true after a dispatch, also ends the loop. Flags set by the lambdas then
 * choose the result in a fixed order. PipeWriter writes a shared string in chunks, arms a write
 * notifier and a stall timer whenever the pipe is full, and closes and deletes itself through
 * finish.
 */
#include "platform/wayland/PipeTransfer.h"

#include "platform/DeadlineLoop.h"
#include "platform/wayland/WaylandConnection.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QTimerEvent>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform::Wayland {

namespace {

// Each read or write moves at most 64 KiB; a read grows the string by this much first, then trims
// it back.
constexpr std::size_t kChunk = std::size_t{64} * 1024;

// Without O_NONBLOCK a read or write on an idle pipe would stall the whole event loop; false when
// either fcntl call fails.
bool setNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace

PipeRead readToEnd(int fd, QDeadlineTimer deadline, std::size_t limit, const PipeWatch& watch,
                   std::string* bytes, std::string* why) {
    bool ended = false;
    bool failed = false;
    bool tooLarge = false;
    bool abandoned = false;
    if (!setNonBlocking(fd)) {
        *why = std::string("cannot read the clipboard's data: ") + std::strerror(errno);
        ::close(fd);
        return PipeRead::Failed;
    }
    // Reads what is there now; true once the pipe has ended or failed.
    const auto drain = [&]() -> bool {
        for (;;) {
            const std::size_t size = bytes->size();
            bytes->resize(size + kChunk);
            const ssize_t n = ::read(fd, bytes->data() + size, kChunk);
            // Trims the string to what arrived: size 100, n = 30 gives 130; n = -1 or 0 trims back
            // to 100.
            bytes->resize(size + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
            // The check follows the append, so the string may briefly hold up to limit + kChunk -
            // 1 bytes. With limit 4096, a first read of 5000 bytes sets tooLarge.
            if (n > 0 && bytes->size() > limit) {
                tooLarge = true;
                return true;
            }
            if (n > 0)
                continue;
            if (n == 0) {
                ended = true;
                return true;
            }
            if (errno == EINTR)
                continue;
            // Nothing to read yet: the notifier calls drain again when the pipe becomes readable.
            if (errno == EAGAIN)
                return false;
            *why = std::string("cannot read the clipboard's data: ") + std::strerror(errno);
            failed = true;
            return true;
        }
    };
    bool timedOut = false;
    // When the first drain already ended the pipe, no loop or notifier is made at all.
    if (!drain()) {
        DeadlineLoop wait(deadline);
        QSocketNotifier readable(fd, QSocketNotifier::Read);
        QObject::connect(&readable, &QSocketNotifier::activated, wait.context(), [&] {
            if (drain())
                wait.end();
        });
        if (watch.connection) {
            QObject::connect(watch.connection, &Connection::failed, wait.context(), [&] {
                *why = watch.connection->error().toStdString();
                failed = true;
                wait.end();
            });
            QObject::connect(watch.connection, &Connection::dispatched, wait.context(), [&] {
                // `abandoned` is consulted only after a dispatch of the connection's events, not
                // on a timer.
                if (watch.abandoned && watch.abandoned()) {
                    abandoned = true;
                    wait.end();
                }
            });
        }
        timedOut = wait.run() == DeadlineLoop::Wait::TimedOut;
        // Stops watching the descriptor before it is closed below.
        readable.setEnabled(false);
    }
    ::close(fd);
    // The order gives the result: TooLarge over Failed over Abandoned over Done. With no flag set,
    // the loop ended by its deadline or by being cancelled.
    if (tooLarge) {
        // What was read is no text to keep.
        bytes->clear();
        bytes->shrink_to_fit();
        return PipeRead::TooLarge;
    }
    if (failed)
        return PipeRead::Failed;
    if (abandoned)
        return PipeRead::Abandoned;
    if (ended)
        return PipeRead::Done;
    return timedOut ? PipeRead::TimedOut : PipeRead::Cancelled;
}

// If the pipe cannot be made nonblocking, the descriptor is closed and nothing is written.
void PipeWriter::start(int fd, std::shared_ptr<const std::string> bytes,
                       std::chrono::milliseconds stall, QObject* parent) {
    if (!setNonBlocking(fd)) {
        ::close(fd);
        return;
    }
    // The caller keeps no pointer: the writer is deleted through deleteLater in finish, or along
    // with `parent`.
    auto* writer = new PipeWriter(fd, std::move(bytes), stall, parent);
    writer->writeSome();
}

PipeWriter::PipeWriter(int fd, std::shared_ptr<const std::string> bytes,
                       std::chrono::milliseconds stall, QObject* parent)
    : QObject(parent), m_fd(fd), m_bytes(std::move(bytes)), m_stall(stall),
      m_notifier(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write)) {
    // The notifier is enabled only once a write meets a full pipe.
    m_notifier->setEnabled(false);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PipeWriter::writeSome);
}

PipeWriter::~PipeWriter() {
    // The notifier goes first, so it never watches a descriptor that is already closed.
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

void PipeWriter::writeSome() {
    // After finish, a notifier activation that was already queued finds m_fd at -1 and does
    // nothing.
    if (m_fd < 0)
        return;
    const std::string& bytes = *m_bytes;
    // For 150 KiB and a reader that keeps up, this writes 64, 64 and then 22 KiB.
    while (m_written < bytes.size()) {
        // A reader that went away gives EPIPE (SIGPIPE is ignored while the clipboard exists).
        const ssize_t n =
            ::write(m_fd, bytes.data() + m_written, std::min(kChunk, bytes.size() - m_written));
        if (n > 0) {
            m_written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            // The stall timer restarts each time the pipe is full, so `stall` counts time without
            // progress.
            m_notifier->setEnabled(true);
            if (m_timer)
                killTimer(m_timer);
            m_timer = startTimer(m_stall);
            return;
        }
        // A zero return or any other error (EPIPE included) ends the transfer.
        break; // the reader is gone
    }
    finish();
}

void PipeWriter::timerEvent(QTimerEvent* event) {
    // Only the current stall timer ends the writer.
    if (event->timerId() == m_timer)
        finish(); // the reader stopped reading
}

void PipeWriter::finish() {
    m_notifier->setEnabled(false);
    if (m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
    ::close(m_fd);
    // Setting -1 keeps the destructor from closing the descriptor a second time.
    m_fd = -1;
    deleteLater();
}

} // namespace Platform::Wayland
