#pragma once
// A connection to the Wayland compositor, served from the Qt event loop: the display's socket
// is watched with QSocketNotifier, so the program never waits on the compositor except where
// a caller asks to, and then only until a deadline while the event loop keeps running.

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

struct wl_display;
struct wl_registry;
class QSocketNotifier;

namespace Platform::Wayland {

class Connection final : public QObject {
    Q_OBJECT
public:
    // Connects to the compositor named by WAYLAND_DISPLAY (XDG_RUNTIME_DIR/wayland-0 when it
    // is unset); null with `why` set when there is none to reach. Needs a QCoreApplication;
    // main thread only.
    static std::unique_ptr<Connection> open(QString* why);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    wl_display* display() const { return m_display; }
    // The compositor's registry, made once; its globals arrive through the listener the caller
    // adds.
    wl_registry* registry();

    // False once the connection failed (compositor gone, protocol error); for good.
    bool usable() const { return m_error.isEmpty(); }
    // Why the connection failed; empty while it is usable.
    const QString& error() const { return m_error; }

    // Sends the requests queued so far. Call after making requests; what the socket does not
    // take at once goes out when it can take more.
    void flush();

    // How a wait ended.
    enum class Wait {
        Done,
        TimedOut,  // the deadline passed first
        Failed,    // the connection failed; error() says why
        Cancelled, // the application is quitting: its event loops end at once
    };

    // Waits until the compositor has handled every request sent before and its events up to
    // then have been dispatched, running the event loop meanwhile.
    Wait sync(QDeadlineTimer deadline);

    // Runs the event loop until `done` returns true (checked after every dispatch of this
    // connection), the deadline passes, the connection fails or the application quits.
    Wait waitUntil(const std::function<bool()>& done, QDeadlineTimer deadline);

signals:
    // Events were dispatched.
    void dispatched();
    // The connection failed; error() says why.
    void failed();

private:
    explicit Connection(wl_display* display);
    void readEvents();
    void fail(const QString& why);

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    std::unique_ptr<QSocketNotifier> m_readable;
    std::unique_ptr<QSocketNotifier> m_writable;
    QString m_error;
};

} // namespace Platform::Wayland
