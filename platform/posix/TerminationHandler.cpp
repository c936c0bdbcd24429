#include "platform/posix/TerminationHandler.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {

// How long a signal may wait for the main loop before a further one ends the process.
constexpr int kStuckSeconds = 5;

volatile std::sig_atomic_t g_signalWriteEnd = -1;
// When the oldest signal not yet handled by the main loop came (monotonic seconds + 1), or 0.
volatile std::sig_atomic_t g_pendingSince = 0;
std::function<void()>* g_onTerminate = nullptr;

std::sig_atomic_t monotonicSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now); // async-signal-safe
    return static_cast<std::sig_atomic_t>(now.tv_sec);
}

void onTerminationSignal(int signal) {
    const int savedErrno = errno;
    // Signals in a row (a second SIGTERM from an impatient caller) are one request, handled
    // by the main loop, which puts the display back first. Only when the loop has not taken
    // up a signal for a while (it is stuck) does a further one end the process the default way.
    const std::sig_atomic_t now = monotonicSeconds() + 1;
    if (g_pendingSince == 0) {
        g_pendingSince = now;
    } else if (now - g_pendingSince >= kStuckSeconds) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
    const char byte = static_cast<char>(signal);
    // Nothing more than this is allowed in a signal handler; a full socket already has a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(g_signalWriteEnd, &byte, 1);
    errno = savedErrno;
}

bool catchSignal(int signal) {
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Both signals are blocked while either is handled, so the handler never interrupts itself.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    action.sa_flags = SA_RESTART;
    return ::sigaction(signal, &action, nullptr) == 0;
}

} // namespace

bool installTerminationHandler(std::function<void()> onTerminate) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (g_onTerminate) {
        *g_onTerminate = std::move(onTerminate);
        return true;
    }

    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
        return false;
    g_signalWriteEnd = fds[1];

    auto* callback = new std::function<void()>(std::move(onTerminate));
    auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [readEnd = fds[0]] {
        g_pendingSince = 0;
        char buffer[16];
        while (::read(readEnd, buffer, sizeof buffer) > 0) {
        }
        if (g_onTerminate && *g_onTerminate)
            (*g_onTerminate)();
    });
    QObject::connect(notifier, &QObject::destroyed, [callback, fds0 = fds[0], fds1 = fds[1]] {
        // The application is going away: signals get their default action back.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        g_onTerminate = nullptr;
        g_signalWriteEnd = -1;
        ::close(fds0);
        ::close(fds1);
        delete callback;
    });
    g_onTerminate = callback;

    if (!catchSignal(SIGINT) || !catchSignal(SIGTERM)) {
        delete notifier;
        return false;
    }
    return true;
}

} // namespace Platform
