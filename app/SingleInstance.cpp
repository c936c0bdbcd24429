#include "app/SingleInstance.h"

#include "app/CommandLine.h"
#include "i18n/LocalizedCommandLine.h"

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

// A call that never starts a copy by itself: starting is ensureRunning's.
QDBusMessage method(const QString& interface, const QString& name,
                    const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kDBusService, kDBusPath, interface, name);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    return call;
}

// The methods that answer with a status of `tovalin-dove --convert` and its line.
bool isConvertMethod(const QString& name) {
    return name == QLatin1String("Convert") || name == QLatin1String("ConvertInLanguage");
}

bool busCanStart(QDBusConnection& bus) {
    return bus.interface()->activatableServiceNames().value().contains(kDBusService);
}

// Whoever holds the name and does not answer as this program does, said in one line: the
// error's name and the first line of its text (not a whole traceback), or what the answer
// held instead of what was asked.
QString heldByOther(QDBusConnection& bus, const QString& what) {
    const QDBusReply<uint> pid = bus.interface()->servicePid(kDBusService);
    const QString owner =
        pid.isValid() ? LocalizedCommandLine::kOwnerProcess(pid.value()) : QString();
    return LocalizedCommandLine::kNameHeldByOther(kDBusService, owner, what);
}

// The first line of `text`, its control characters blanked: what a terminal is given.
QString firstLine(const QString& text) {
    QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return line;
}

QString shortLine(const QString& text) {
    constexpr qsizetype kMaxLength = 160;
    QString line = firstLine(text);
    if (line.size() > kMaxLength)
        line = line.left(kMaxLength) + QStringLiteral("...");
    return line;
}

QString describeError(const QDBusMessage& reply) {
    const QString name = shortLine(reply.errorName());
    const QString line = shortLine(reply.errorMessage());
    return line.isEmpty() ? name : name + QStringLiteral(": ") + line;
}

// The D-Bus signature of an answer's values, "(nothing)" for none.
QString signatureOf(const QDBusMessage& reply) {
    const QString signature = reply.signature();
    return signature.isEmpty() ? QStringLiteral("(nothing)") : signature;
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
        *error = LocalizedCommandLine::kCouldNotStart(process.errorString());
        return false;
    }
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!isRunning(bus)) {
        // The copy may have found another one that started at the same moment and left.
        if (!processExists(pid) && !isRunning(bus)) {
            *error =
                LocalizedCommandLine::kEndedAtOnce(QString::fromUtf8(ProductInfo::kProgramName));
            return false;
        }
        if (deadline.hasExpired()) {
            *error = LocalizedCommandLine::kDidNotAppear(kStartTimeoutMs / 1000);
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
                SLOT(convertUnanswered()));
    bus.connect(QString(), kDBusPath, kDBusInterface, QStringLiteral("Undo"), this,
                SLOT(undoUnanswered()));
    bus.connect(QString(), kDBusPath, kDBusInterface, QStringLiteral("ShowPreferences"), this,
                SLOT(ShowPreferences()));
    bus.connect(QString(), kDBusPath, kDBusInterface, QStringLiteral("Quit"), this, SLOT(Quit()));
    return Claim::Claimed;
}

namespace {

// Makes sure a copy runs: the bus starts it where it can (it holds the call until the copy
// is there), else this program starts itself in this command's environment (the bus may
// have no service file, or its activation environment no display).
bool ensureRunning(QDBusConnection& bus, QString* error) {
    if (isRunning(bus))
        return true;
    if (busCanStart(bus)) {
        QDBusMessage ping = QDBusMessage::createMethodCall(
            kDBusService, kDBusPath, QStringLiteral("org.freedesktop.DBus.Peer"),
            QStringLiteral("Ping"));
        ping.setAutoStartService(true);
        bus.call(ping, QDBus::Block, kStartTimeoutMs);
        if (isRunning(bus))
            return true;
    }
    return startOurselves(bus, error);
}

// Calls a method on the running copy's object and waits `timeoutMs` at most for the answer;
// false with `error` set when no copy runs (or none could be started) or the holder of the
// name does not answer.
bool callHolder(const QString& interface, const QString& name, int timeoutMs,
                SingleInstance::WhenNotRunning whenNotRunning, QDBusMessage* reply, QString* error,
                const QList<QVariant>& arguments = {}) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *error = LocalizedCommandLine::kNoSessionBus();
        return false;
    }
    if (whenNotRunning == SingleInstance::WhenNotRunning::Fail && !isRunning(bus)) {
        *error = LocalizedCommandLine::kNotRunning();
        return false;
    }
    if (whenNotRunning == SingleInstance::WhenNotRunning::Start && !ensureRunning(bus, error))
        return false;
    *reply = bus.call(method(interface, name, arguments), QDBus::Block, timeoutMs);
    if (reply->type() == QDBusMessage::ErrorMessage) {
        // The running copy answers at once; whatever holds the name and does not is
        // something else, or hung, unless it has gone meanwhile.
        const bool ended =
            reply->errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") &&
            !isRunning(bus);
        *error = ended ? LocalizedCommandLine::kEndedWithoutAnswer()
                       : heldByOther(bus, describeError(*reply));
        return false;
    }
    if (reply->type() != QDBusMessage::ReplyMessage) {
        *error = heldByOther(bus, name + QStringLiteral(": no answer"));
        return false;
    }
    // Each method answers with values of one shape; anything else is not this program.
    const QList<QVariant> values = reply->arguments();
    bool expected = true;
    if (interface == QLatin1String(kDBusInterface) && isConvertMethod(name))
        expected = reply->signature() == QLatin1String("us") &&
                   CommandLine::isConvertAnswer(values.at(0).toUInt());
    else if (interface == QLatin1String(kDBusInterface) && name == QLatin1String("Undo"))
        expected = reply->signature() == QLatin1String("us") &&
                   CommandLine::isUndoAnswer(values.at(0).toUInt());
    else if (interface == QLatin1String(kDBusInterface))
        expected = reply->signature() == QLatin1String("s") &&
                   values.at(0).toString() == QLatin1String(ProductInfo::kProgramName);
    if (!expected) {
        *error =
            heldByOther(bus, LocalizedCommandLine::kUnexpectedAnswer(name, signatureOf(*reply)));
        return false;
    }
    return true;
}

} // namespace

bool SingleInstance::callRunning(const QString& name, QString* error,
                                 WhenNotRunning whenNotRunning) {
    QDBusMessage reply;
    return callHolder(kDBusInterface, name, kCallTimeoutMs, whenNotRunning, &reply, error);
}

uint SingleInstance::Convert(const QDBusMessage& message, QString& /*explanation*/) {
    convertAndReply({}, message);
    return 0; // the real answer goes out later
}

uint SingleInstance::ConvertInLanguage(const QString& language, const QDBusMessage& message,
                                       QString& /*explanation*/) {
    convertAndReply(language, message);
    return 0; // the real answer goes out later
}

uint SingleInstance::Undo(const QDBusMessage& message, QString& /*explanation*/) {
    message.setDelayedReply(true);
    QTimer::singleShot(0, this, [this, message] {
        handlers_.undo([message](uint status, const QString& explanation) {
            QDBusConnection::sessionBus().send(message.createReply({status, explanation}));
        });
    });
    return 0; // the real answer goes out later
}

void SingleInstance::undoUnanswered() {
    QTimer::singleShot(0, this, [this] { handlers_.undo([](uint, const QString&) {}); });
}

void SingleInstance::convertAndReply(const QString& language, const QDBusMessage& message) {
    message.setDelayedReply(true);
    QTimer::singleShot(0, this, [this, language, message] {
        handlers_.convert(language, [message](uint status, const QString& explanation) {
            QDBusConnection::sessionBus().send(message.createReply({status, explanation}));
        });
    });
}

void SingleInstance::convertUnanswered() {
    QTimer::singleShot(0, this, [this] { handlers_.convert({}, [](uint, const QString&) {}); });
}

namespace {

// Whether the copy that answered `reply` predates the method called.
bool knowsNoSuchMethod(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage &&
           reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod");
}

// Pings the running copy (started first when `whenNotRunning` says so), then calls `method`
// with `arguments`, which answers with a status and a line once its work has ended: long
// enough for a slow clipboard owner and both fades. A copy that does not know `method` is
// asked `olderMethod` instead, when there is one.
uint statusFromRunning(const QString& method, const QList<QVariant>& arguments,
                       const QString& olderMethod, SingleInstance::WhenNotRunning whenNotRunning,
                       QString* message) {
    QDBusMessage reply;
    constexpr int kAnswerTimeoutMs = 120000;
    if (!callHolder(QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"),
                    SingleInstance::kCallTimeoutMs, whenNotRunning, &reply, message))
        return 1;
    bool answered = callHolder(kDBusInterface, method, kAnswerTimeoutMs,
                               SingleInstance::WhenNotRunning::Fail, &reply, message, arguments);
    if (!answered && !olderMethod.isEmpty() && knowsNoSuchMethod(reply))
        answered = callHolder(kDBusInterface, olderMethod, kAnswerTimeoutMs,
                              SingleInstance::WhenNotRunning::Fail, &reply, message);
    if (!answered)
        return 1;
    // callHolder has checked the answer's shape: a status and its line.
    const QList<QVariant> answer = reply.arguments();
    *message = firstLine(answer.at(1).toString());
    return answer.at(0).toUInt();
}

} // namespace

uint SingleInstance::convertInRunning(const QString& language, QString* message) {
    // A copy started before an upgrade still answers Convert, in its own language.
    return statusFromRunning(QStringLiteral("ConvertInLanguage"), {language},
                             QStringLiteral("Convert"), WhenNotRunning::Start, message);
}

uint SingleInstance::undoInRunning(QString* message) {
    // A copy started now would remember no conversion.
    return statusFromRunning(QStringLiteral("Undo"), {}, {}, WhenNotRunning::Fail, message);
}

QString SingleInstance::ShowPreferences() {
    QTimer::singleShot(0, this, [this] { handlers_.showPreferences(); });
    return QString::fromUtf8(ProductInfo::kProgramName);
}

QString SingleInstance::Quit() {
    // At once, not from a later turn of the event loop: a conversion under way must know
    // before it writes.
    handlers_.quit();
    return QString::fromUtf8(ProductInfo::kProgramName);
}
