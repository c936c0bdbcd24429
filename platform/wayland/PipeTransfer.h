#pragma once
// The two ends of a clipboard transfer over a pipe, each served from the Qt event loop.

#include <QDeadlineTimer>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

namespace Platform::Wayland {

class Connection;

// How a read of a pipe ended.
enum class PipeRead {
    Done,
    TimedOut,  // the deadline passed before the writer closed its end
    Failed,    // reading failed; `why` says how
    Cancelled, // the application is quitting: its event loops end at once
    TooLarge,  // the writer had more than `limit` bytes to give; reading stopped there
    Abandoned, // `abandoned` said the bytes are no longer wanted
};

// What a read watches besides the pipe: the compositor's connection (its failure ends the
// read as Failed, with its error as `why`), and whether the data is still wanted, asked after
// each dispatch of the connection's events.
struct PipeWatch {
    Connection* connection = nullptr;
    std::function<bool()> abandoned;
};

// Reads `fd` to its end into `bytes`, running the event loop meanwhile, until `deadline`, and
// no more than `limit` bytes. Closes `fd`.
PipeRead readToEnd(int fd, QDeadlineTimer deadline, std::size_t limit, const PipeWatch& watch,
                   std::string* bytes, std::string* why);

// Writes one block of bytes to a pipe whose other end another client reads, without ever
// blocking: the bytes go out as the reader takes them. Deletes itself when done, when the
// reader goes away or after `stall` without progress. Owns `fd`.
class PipeWriter final : public QObject {
    Q_OBJECT
public:
    static void start(int fd, std::shared_ptr<const std::string> bytes,
                      std::chrono::milliseconds stall, QObject* parent);
    ~PipeWriter() override;

private:
    PipeWriter(int fd, std::shared_ptr<const std::string> bytes, std::chrono::milliseconds stall,
               QObject* parent);
    void writeSome();
    void finish();

    int m_fd;
    std::shared_ptr<const std::string> m_bytes;
    std::size_t m_written = 0;
    std::chrono::milliseconds m_stall;
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_timer = 0;

protected:
    void timerEvent(QTimerEvent* event) override;
};

} // namespace Platform::Wayland
