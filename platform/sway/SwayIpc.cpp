/*
 * Sends one run-command message (type 0) over a fresh nonblocking connection to the socket
 * SWAYSOCK names, and checks the JSON reply. runCommand builds the header and payload, writeAll
 * and readExactly move the bytes under one shared deadline, and succeeded() reads the result
 * array. Each failure returns false with a reason in `why`.
 */
#include "platform/sway/SwayIpc.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform::Sway {

namespace {

// "i3-ipc", the payload's length and the message type, both in the host's byte order.
constexpr std::array<char, 6> kMagic = {'i', '3', '-', 'i', 'p', 'c'};
// 6 magic bytes plus two 32-bit fields make 14; the reply header has the same layout.
constexpr std::size_t kHeaderSize = kMagic.size() + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kRunCommand = 0;
// sway answers at once; this bounds a hung one.
constexpr std::chrono::seconds kWait{5};

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Owns a descriptor and closes it when destroyed, so every early return in runCommand closes the
// connection; copying is deleted so it is closed once.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket() {
        if (m_fd >= 0)
            close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits until `fd` is ready for `events` or the deadline passes.
bool ready(int fd, short events, const QDeadlineTimer& deadline) {
    pollfd entry{fd, events, 0};
    int result = 0;
    do {
        // The remaining time is recomputed on each retry, so an interrupted poll does not stretch
        // the deadline; a passed deadline gives timeout 0, a single check.
        result = poll(&entry, 1, int(std::max<qint64>(deadline.remainingTime(), 0)));
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

bool writeAll(int fd, const QByteArray& data, const QDeadlineTimer& deadline, QString* why) {
    qsizetype done = 0;
    while (done < data.size()) {
        if (!ready(fd, POLLOUT, deadline)) {
            *why = QStringLiteral("sway did not take the command in time");
            return false;
        }
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE; EINTR and EAGAIN add
        // nothing to `done` and retry after the next poll.
        const ssize_t n =
            send(fd, data.constData() + done, std::size_t(data.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno != EINTR && errno != EAGAIN) {
            *why = QStringLiteral("writing to sway failed: %1").arg(systemError());
            return false;
        }
        done += std::max<ssize_t>(n, 0);
    }
    return true;
}

bool readExactly(int fd, char* buffer, std::size_t size, const QDeadlineTimer& deadline,
                 QString* why) {
    std::size_t done = 0;
    while (done < size) {
        if (!ready(fd, POLLIN, deadline)) {
            *why = QStringLiteral("sway did not answer in time");
            return false;
        }
        const ssize_t n = recv(fd, buffer + done, size - done, 0);
        if (n == 0) {
            *why = QStringLiteral("sway closed the connection");
            return false;
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN) {
            *why = QStringLiteral("reading from sway failed: %1").arg(systemError());
            return false;
        }
        done += std::size_t(std::max<ssize_t>(n, 0));
    }
    return true;
}

// The reply's payload: a JSON array with one result per command.
bool succeeded(const QByteArray& payload, QString* why) {
    // Invalid or non-array JSON yields an empty array, reported as unreadable.
    const QJsonArray results = QJsonDocument::fromJson(payload).array();
    if (results.isEmpty()) {
        *why = QStringLiteral("sway gave no answer it could read");
        return false;
    }
    for (const QJsonValue& result : results) {
        const QJsonObject object = result.toObject();
        // A missing "success" counts as false, and any one failed result fails the whole call.
        if (!object.value(QStringLiteral("success")).toBool()) {
            const QString error = object.value(QStringLiteral("error")).toString();
            *why = error.isEmpty() ? QStringLiteral("sway refused the command") : error;
            return false;
        }
    }
    return true;
}

} // namespace

bool runCommand(const QString& command, QString* why) {
    const QByteArray path = qgetenv("SWAYSOCK");
    sockaddr_un address{};
    // sun_path must also hold the terminating zero, hence >=; `address` was zero-initialised, so
    // the copy leaves it terminated.
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) {
        *why = QStringLiteral("SWAYSOCK names no sway socket");
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd() < 0) {
        *why = QStringLiteral("no socket: %1").arg(systemError());
        return false;
    }
    // A local socket connects at once or not at all.
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        *why = QStringLiteral("cannot reach sway at %1: %2")
                   .arg(QString::fromLocal8Bit(path), systemError());
        return false;
    }
    // One deadline covers writing and reading together, so the whole exchange takes about five
    // seconds at most.
    const QDeadlineTimer deadline(kWait);
    const QByteArray payload = command.toUtf8();
    // For a 10-byte command, the message is 6 magic bytes, length 10, type 0, then the payload: 24
    // bytes.
    const auto length = std::uint32_t(payload.size());
    QByteArray message(kMagic.data(), kMagic.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&kRunCommand), sizeof kRunCommand);
    message.append(payload);
    if (!writeAll(socket.fd(), message, deadline, why))
        return false;

    std::array<char, kHeaderSize> header{};
    if (!readExactly(socket.fd(), header.data(), header.size(), deadline, why))
        return false;
    std::uint32_t replyLength = 0;
    std::memcpy(&replyLength, header.data() + kMagic.size(), sizeof replyLength);
    // A header without the magic, or a length over 1U << 20 (1048576 bytes), is refused before any
    // buffer is allocated for it.
    if (std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0 || replyLength > (1U << 20)) {
        *why = QStringLiteral("sway answered in another protocol");
        return false;
    }
    // A zero length gives an empty buffer; readExactly returns at once and succeeded() reports it
    // unreadable.
    QByteArray reply(qsizetype(replyLength), '\0');
    if (!readExactly(socket.fd(), reply.data(), replyLength, deadline, why))
        return false;
    return succeeded(reply, why);
}

} // namespace Platform::Sway
