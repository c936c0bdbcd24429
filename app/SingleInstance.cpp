#include "app/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTimer>

SingleInstance::Claim SingleInstance::claim(Handlers handlers) {
    handlers_ = std::move(handlers);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Claim::NoSessionBus;
    if (!bus.registerService(kDBusService))
        return Claim::AlreadyRunning;
    bus.registerObject(kDBusPath, this, QDBusConnection::ExportScriptableSlots);
    // `dbus-send` without --print-reply or --type=method_call sends a signal to the name
    // instead of calling the method; it is meant all the same.
    bus.connect(QString(), kDBusPath, kDBusInterface, QStringLiteral("Convert"), this,
                SLOT(convertUnanswered()));
    bus.connect(QString(), kDBusPath, kDBusInterface, QStringLiteral("ShowPreferences"), this,
                SLOT(ShowPreferences()));
    bus.connect(QString(), kDBusPath, kDBusInterface, QStringLiteral("Quit"), this, SLOT(Quit()));
    return Claim::Claimed;
}

namespace {

// Calls a method on the running copy's object and waits `timeoutMs` at most for the answer;
// false with `error` set when nobody holds the name or the holder does not answer.
bool callHolder(const QString& interface, const QString& method, int timeoutMs, QDBusMessage* reply,
                QString* error) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *error = "Tovalin Dove is not running (there is no session bus to reach it).";
        return false;
    }
    if (!bus.interface()->isServiceRegistered(kDBusService).value()) {
        *error = "Tovalin Dove is not running.";
        return false;
    }
    *reply = bus.call(QDBusMessage::createMethodCall(kDBusService, kDBusPath, interface, method),
                      QDBus::Block, timeoutMs);
    if (reply->type() == QDBusMessage::ErrorMessage) {
        // The running copy answers at once; whatever holds the name and does not is
        // something else, or hung.
        const QDBusReply<uint> pid = bus.interface()->servicePid(kDBusService);
        const QString owner = pid.isValid() ? QString(" (process %1)").arg(pid.value()) : QString();
        *error = QString("The program that holds the name %1 on the session bus%2 does not "
                         "answer as Tovalin Dove does: %3")
                     .arg(kDBusService, owner, reply->errorMessage());
        return false;
    }
    return true;
}

} // namespace

bool SingleInstance::callRunning(const QString& method, QString* error) {
    QDBusMessage reply;
    return callHolder(kDBusInterface, method, kCallTimeoutMs, &reply, error);
}

uint SingleInstance::Convert(const QDBusMessage& message, QString& /*explanation*/) {
    message.setDelayedReply(true);
    QTimer::singleShot(0, this, [this, message] {
        handlers_.convert([message](uint status, const QString& explanation) {
            QDBusConnection::sessionBus().send(message.createReply({status, explanation}));
        });
    });
    return 0; // the real answer goes out later
}

void SingleInstance::convertUnanswered() {
    QTimer::singleShot(0, this, [this] { handlers_.convert([](uint, const QString&) {}); });
}

uint SingleInstance::convertInRunning(QString* message) {
    QDBusMessage reply;
    // The running copy answers a ping at once, and Convert once the conversion has ended:
    // long enough for a slow clipboard owner and both fades.
    constexpr int kConversionTimeoutMs = 120000;
    if (!callHolder(QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"),
                    kCallTimeoutMs, &reply, message) ||
        !callHolder(kDBusInterface, QStringLiteral("Convert"), kConversionTimeoutMs, &reply,
                    message))
        return 1;
    const QList<QVariant> answer = reply.arguments();
    if (answer.size() < 2)
        return 0; // a copy that answers at once, before converting
    *message = answer.at(1).toString();
    return answer.at(0).toUInt();
}

void SingleInstance::ShowPreferences() {
    QTimer::singleShot(0, this, [this] { handlers_.showPreferences(); });
}

void SingleInstance::Quit() {
    // At once, not from a later turn of the event loop: a conversion under way must know
    // before it writes.
    handlers_.quit();
}
