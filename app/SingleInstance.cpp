#include "app/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTimer>

SingleInstance::Claim SingleInstance::claim(Handlers handlers) {
    handlers_ = std::move(handlers);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Claim::NoSessionBus;
    if (!bus.registerService(kDBusService))
        return Claim::AlreadyRunning;
    bus.registerObject(kDBusPath, this, QDBusConnection::ExportScriptableSlots);
    return Claim::Claimed;
}

bool SingleInstance::callRunning(const QString& method, QString* error) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *error = "Tovalin Dove is not running (there is no session bus to reach it).";
        return false;
    }
    if (!bus.interface()->isServiceRegistered(kDBusService).value()) {
        *error = "Tovalin Dove is not running.";
        return false;
    }
    const QDBusMessage reply =
        bus.call(QDBusMessage::createMethodCall(kDBusService, kDBusPath, kDBusInterface, method),
                 QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        *error = "The running Tovalin Dove did not answer: " + reply.errorMessage();
        return false;
    }
    return true;
}

void SingleInstance::Convert() {
    QTimer::singleShot(0, this, [this] { handlers_.convert(); });
}

void SingleInstance::ShowPreferences() {
    QTimer::singleShot(0, this, [this] { handlers_.showPreferences(); });
}

void SingleInstance::Quit() {
    QTimer::singleShot(0, this, [this] { handlers_.quit(); });
}
