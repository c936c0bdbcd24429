#include "platform/posix/TerminationHandler.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {

volatile std::sig_atomic_t g_signalWriteEnd = -1;
std::function<void()>* g_onTerminate = nullptr;

void onTerminationSignal(int signal) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    // Nothing more than this is allowed in a signal handler; a full socket already has a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(g_signalWriteEnd, &byte, 1);
    errno = savedErrno;
}

// One-shot: a second signal that arrives before the first was handled (a frozen main loop)
// ends the process the default way.
bool catchSignal(int signal) {
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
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
        char buffer[16];
        bool received[2] = {false, false};
        for (ssize_t n; (n = ::read(readEnd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < n; ++i)
                received[buffer[i] == SIGTERM ? 1 : 0] = true;
        }
        if (g_onTerminate && *g_onTerminate)
            (*g_onTerminate)();
        if (received[0])
            catchSignal(SIGINT);
        if (received[1])
            catchSignal(SIGTERM);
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
