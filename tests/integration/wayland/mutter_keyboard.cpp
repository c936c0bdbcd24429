// A keyboard for a headless Mutter, whose seat has none: a remote-desktop session of Mutter's
// (org.gnome.Mutter.RemoteDesktop on the session bus) whose first key press adds a virtual
// keyboard to the seat, so that Wayland clients get the keyboard focus and with it the
// clipboard. The session lasts while this program runs.
//
//   mutter_keyboard      prints "ready" once the keyboard is there; then each line of stdin,
//                        "CODE 1" or "CODE 0", presses or releases the key with that evdev
//                        code, answered by "ok" once Mutter took it; quits when stdin ends.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                  const QList<QVariant>& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 30000);
}

bool failed(const QDBusMessage& reply, const char* step) {
    if (reply.type() != QDBusMessage::ErrorMessage)
        return false;
    std::fprintf(stderr, "mutter_keyboard: %s: %s\n", step, qPrintable(reply.errorMessage()));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDBusMessage created = call(QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), kService,
                                      QStringLiteral("CreateSession"));
    if (failed(created, "CreateSession") || created.arguments().isEmpty())
        return 1;
    const QString session = created.arguments().constFirst().value<QDBusObjectPath>().path();
    const QString interface = kService + QStringLiteral(".Session");
    if (failed(call(session, interface, QStringLiteral("Start")), "Start"))
        return 1;
    constexpr uint kLeftShift = 42; // evdev code
    for (const bool down : {true, false})
        if (failed(call(session, interface, QStringLiteral("NotifyKeyboardKeycode"),
                        {kLeftShift, down}),
                   "NotifyKeyboardKeycode"))
            return 1;
    std::puts("ready");
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QList<QByteArray> fields = pending.left(end).simplified().split(' ');
            pending.remove(0, end + 1);
            bool codeRead = false;
            const uint code = fields.value(0).toUInt(&codeRead);
            if (!codeRead || fields.size() != 2 ||
                failed(call(session, interface, QStringLiteral("NotifyKeyboardKeycode"),
                            {code, fields[1] == "1"}),
                       "NotifyKeyboardKeycode"))
                std::puts("failed");
            else
                std::puts("ok");
            std::fflush(stdout);
        }
    });
    return QCoreApplication::exec();
}
