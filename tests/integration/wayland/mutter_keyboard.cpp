// A keyboard for a headless Mutter, whose seat has none: a remote-desktop session of Mutter's
// (org.gnome.Mutter.RemoteDesktop on the session bus) whose first key press adds a virtual
// keyboard to the seat, so that Wayland clients get the keyboard focus and with it the
// clipboard. The session lasts while this program runs.
//
//   mutter_keyboard      prints "ready" once the keyboard is there; quits when stdin ends.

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
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return QCoreApplication::exec();
}
