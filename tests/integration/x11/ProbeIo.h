#pragma once
// Line-based talk between a probe and the test script driving it: lines out on stdout,
// flushed at once; commands in on stdin, one a line.

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

inline void say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Calls onLine for each line read from stdin and onEnd once it is closed.
class StdinLines : public QObject {
public:
    StdinLines(std::function<void(const std::string&)> onLine, std::function<void()> onEnd)
        : m_notifier(STDIN_FILENO, QSocketNotifier::Read), m_onLine(std::move(onLine)),
          m_onEnd(std::move(onEnd)) {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readSome(); });
    }

private:
    void readSome() {
        char chunk[256];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            m_notifier.setEnabled(false);
            m_onEnd();
            return;
        }
        m_pending.append(chunk, static_cast<std::size_t>(n));
        for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
            const std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            m_onLine(line);
        }
    }

    QSocketNotifier m_notifier;
    std::function<void(const std::string&)> m_onLine;
    std::function<void()> m_onEnd;
    std::string m_pending;
};
