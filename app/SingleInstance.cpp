#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>

namespace {

constexpr int kStartTimeoutMs = SingleInstance::kStartTimeoutMs;

bool isRunning(QDBusConnection& bus) {
    return bus.interface()->isServiceRegistered(kDBusService).value();
}

QDBusMessage method(const QString& name, bool autoStart) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kDBusService, kDBusPath, kDBusInterface, name);
    call.setAutoStartService(autoStart);
    return call;
}

bool busCanStart(QDBusConnection& bus) {
    return bus.interface()->activatableServiceNames().value().contains(kDBusService);
}

bool processExists(qint64 pid) {
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Runs this program with --background, detached, its output discarded (a copy started for a
// launcher or a shortcut has no terminal to write to), and waits until it owns the name.
bool startOurselves(QDBusConnection& bus, QString* error) {
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments({QStringLiteral("--background")});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        *error = QStringLiteral("Tovalin Dove could not be started: %1").arg(process.errorString());
        return false;
    }
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!isRunning(bus)) {
        // The copy may have found another one that started at the same moment and left.
        if (!processExists(pid) && !isRunning(bus)) {
            *error = QStringLiteral("Tovalin Dove could not be started: it ended at once. Run "
                                    "'tovalin-dove' in a terminal to see why.");
            return false;
        }
        if (deadline.hasExpired()) {
            *error = QStringLiteral("Tovalin Dove was started but did not appear on the session "
                                    "bus within %1 seconds.")
                         .arg(kStartTimeoutMs / 1000);
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

} // namespace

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
                SLOT(Convert()));
    bus.connect(QString(), kDBusPath, kDBusInterface, QStringLiteral("ShowPreferences"), this,
                SLOT(ShowPreferences()));
    bus.connect(QString(), kDBusPath, kDBusInterface, QStringLiteral("Quit"), this, SLOT(Quit()));
    return Claim::Claimed;
}

bool SingleInstance::callRunning(const QString& name, QString* error,
                                 WhenNotRunning whenNotRunning) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *error = "Tovalin Dove is not running (there is no session bus to reach it).";
        return false;
    }
    bool autoStart = false;
    if (!isRunning(bus)) {
        if (whenNotRunning == WhenNotRunning::Fail) {
            *error = "Tovalin Dove is not running.";
            return false;
        }
        // The bus starts the service and holds the call until it is there. Where the bus
        // cannot (no service file) or the start fails there (an activation environment
        // without a display), the program starts itself in this command's environment.
        autoStart = busCanStart(bus);
    }
    QDBusMessage reply = bus.call(method(name, autoStart), QDBus::Block,
                                  autoStart ? kStartTimeoutMs : kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage && !isRunning(bus) &&
        whenNotRunning == WhenNotRunning::Start) {
        if (!startOurselves(bus, error))
            return false;
        reply = bus.call(method(name, false), QDBus::Block, kCallTimeoutMs);
    }
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // The running copy answers at once; whatever holds the name and does not is
        // something else, or hung.
        const QDBusReply<uint> pid = bus.interface()->servicePid(kDBusService);
        const QString owner = pid.isValid() ? QString(" (process %1)").arg(pid.value()) : QString();
        *error = QString("The program that holds the name %1 on the session bus%2 does not "
                         "answer as Tovalin Dove does: %3")
                     .arg(kDBusService, owner, reply.errorMessage());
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
    // At once, not from a later turn of the event loop: a conversion under way must know
    // before it writes.
    handlers_.quit();
}
