// A stand-in for the desktop portal's global shortcuts on the session bus it is given: it
// owns org.freedesktop.portal.Desktop and serves org.freedesktop.portal.GlobalShortcuts
// (version 1) at /org/freedesktop/portal/desktop, answering CreateSession and BindShortcuts
// and ListShortcuts through Request Response signals. It is a stand-in for the error paths;
// the real portals are tested on their own. Like xdg-desktop-portal 1.19 and later, it also
// serves org.freedesktop.host.portal.Registry, by which a program names its application.
//
//   fake_global_shortcuts_portal [--silent | --declined | --empty | --no-list | --response-2]
//
// --silent:   takes the calls but never sends a Response.
// --declined: answers BindShortcuts as a user who pressed Cancel in the desktop's dialog.
// --empty:    answers BindShortcuts and ListShortcuts with no shortcut at all.
// --no-list:  refuses ListShortcuts with a D-Bus error, as a portal without it would.
// --response-2: answers an approved BindShortcuts with response 2 and the bound shortcuts, as
//             xdg-desktop-portal-gnome 48 does.
// Reports on stdout, one JSON object per line:
//   {"event":"ready"}
//   {"event":"register","app_id":ID}                         Register arrived
//   {"event":"session","session":PATH,"shortcuts":[ID...],   CreateSession arrived (with the
//    "app_id":ID}                                             shortcuts given in its options
//                                                             and the application id the
//                                                             client registered before, or "")
//   {"event":"bind","session":PATH,"id":ID,"description":TEXT,"trigger":TRIGGER}
//   {"event":"list","session":PATH}                           ListShortcuts arrived
//   {"event":"client-closed","session":PATH}                  the client closed a session
// Commands on stdin, one per line:
//   activate        emits Activated for "convert" on the last bound session
//   close           closes the last bound session from the portal's side (Closed signal)
//   change TRIGGER  emits ShortcutsChanged: the user gave "convert" another trigger
// It quits when stdin ends.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

struct Shortcut {
    QString id;
    QVariantMap properties;
};
// Spelled QList<Shortcut> in slot signatures: QtDBus finds parameter types by that name.
using ShortcutList = QList<Shortcut>;
Q_DECLARE_METATYPE(Shortcut)

QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

void report(const QJsonObject& message) {
    std::fputs(QJsonDocument(message).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The object path the portal gives a request or a session: it ends with the client's unique
// name (":1.42" as "1_42") and the client's token.
QString handlePath(const QString& kind, const QString& sender, const QString& token) {
    QString client = sender.mid(1);
    client.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/%2/%3/%4").arg(kPath, kind, client, token);
}

} // namespace

class Session : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
public:
    explicit Session(QString path, QObject* parent) : QObject(parent), m_path(std::move(path)) {}

public slots:
    void Close() {
        report({{"event", "client-closed"}, {"session", m_path}});
        QDBusConnection::sessionBus().unregisterObject(m_path);
        deleteLater();
    }

private:
    QString m_path;
};

// The application ids that clients (by unique name) registered.
class HostRegistry : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.host.portal.Registry")
public:
    explicit HostRegistry(QObject* portal) : QDBusAbstractAdaptor(portal) {}
    QString appIdOf(const QString& client) const { return m_appIds.value(client); }

public slots:
    void Register(const QString& appId, const QVariantMap& /*options*/,
                  const QDBusMessage& message) {
        m_appIds.insert(message.service(), appId);
        report({{"event", "register"}, {"app_id", appId}});
    }

private:
    QHash<QString, QString> m_appIds;
};

class Portal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    enum class Mode { Normal, Silent, Declined, Empty, NoList, Response2 };
    explicit Portal(Mode mode) : m_mode(mode), m_registry(new HostRegistry(this)) {}
    uint version() const { return 1; }

    void changeTrigger(const QString& trigger) {
        QDBusMessage signal = QDBusMessage::createSignal(
            kPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
            QStringLiteral("ShortcutsChanged"));
        const ShortcutList changed{{"convert", {{"trigger_description", trigger}}}};
        signal << QVariant::fromValue(QDBusObjectPath(m_bound)) << QVariant::fromValue(changed);
        QDBusConnection::sessionBus().send(signal);
    }

    void activate() {
        QDBusMessage signal = QDBusMessage::createSignal(
            kPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
            QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(m_bound)) << QStringLiteral("convert")
               << qulonglong(QDateTime::currentMSecsSinceEpoch()) << QVariantMap();
        QDBusConnection::sessionBus().send(signal);
    }

    void closeSession() {
        QDBusConnection::sessionBus().unregisterObject(m_bound);
        QDBusMessage signal = QDBusMessage::createSignal(
            m_bound, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"));
        signal << QVariantMap();
        QDBusConnection::sessionBus().send(signal);
    }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message) {
        const QString sender = message.service();
        const QString request =
            handlePath("request", sender, options.value("handle_token").toString());
        const QString session =
            handlePath("session", sender, options.value("session_handle_token").toString());
        QDBusConnection::sessionBus().registerObject(session, new Session(session, this),
                                                     QDBusConnection::ExportAllSlots);
        QJsonArray given;
        for (const Shortcut& shortcut : qdbus_cast<ShortcutList>(options.value("shortcuts")))
            given.append(shortcut.id);
        report({{"event", "session"},
                {"session", session},
                {"shortcuts", given},
                {"app_id", m_registry->appIdOf(sender)}});
        m_shortcuts.clear(); // a new session holds nothing until it binds
        respond(request, {{"session_handle", session}});
        return QDBusObjectPath(request);
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session, const QList<Shortcut>& shortcuts,
                                  const QString& /*parentWindow*/, const QVariantMap& options,
                                  const QDBusMessage& message) {
        const QString request =
            handlePath("request", message.service(), options.value("handle_token").toString());
        ShortcutList bound;
        for (const Shortcut& shortcut : shortcuts) {
            report({{"event", "bind"},
                    {"session", session.path()},
                    {"id", shortcut.id},
                    {"description", shortcut.properties.value("description").toString()},
                    {"trigger", shortcut.properties.value("preferred_trigger").toString()}});
            bound.append(
                {shortcut.id,
                 {{"description", shortcut.properties.value("description")},
                  {"trigger_description", shortcut.properties.value("preferred_trigger")}}});
        }
        m_bound = session.path();
        if (m_mode == Mode::Empty)
            bound.clear();
        m_shortcuts = bound;
        respond(request, {{"shortcuts", QVariant::fromValue(bound)}},
                m_mode == Mode::Declined    ? 1u
                : m_mode == Mode::Response2 ? 2u
                                            : 0u);
        return QDBusObjectPath(request);
    }

    QDBusObjectPath ListShortcuts(const QDBusObjectPath& session, const QVariantMap& options,
                                  const QDBusMessage& message) {
        const QString request =
            handlePath("request", message.service(), options.value("handle_token").toString());
        report({{"event", "list"}, {"session", session.path()}});
        if (m_mode == Mode::NoList) {
            message.setDelayedReply(true);
            QDBusConnection::sessionBus().send(
                message.createErrorReply(QDBusError::UnknownMethod, "ListShortcuts is not here"));
            return {};
        }
        respond(request, {{"shortcuts", QVariant::fromValue(m_shortcuts)}});
        return QDBusObjectPath(request);
    }

private:
    // The Response comes after the method's reply, as from a real portal.
    void respond(const QString& request, const QVariantMap& results, uint response = 0) {
        if (m_mode == Mode::Silent)
            return;
        QTimer::singleShot(0, this, [request, results, response] {
            QDBusMessage signal = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            signal << response << results;
            QDBusConnection::sessionBus().send(signal);
        });
    }

    Mode m_mode;
    HostRegistry* m_registry;
    QString m_bound;
    ShortcutList m_shortcuts;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<ShortcutList>();
    const QStringList arguments = app.arguments();
    const Portal::Mode mode =
        arguments.contains(QStringLiteral("--silent"))       ? Portal::Mode::Silent
        : arguments.contains(QStringLiteral("--declined"))   ? Portal::Mode::Declined
        : arguments.contains(QStringLiteral("--empty"))      ? Portal::Mode::Empty
        : arguments.contains(QStringLiteral("--no-list"))    ? Portal::Mode::NoList
        : arguments.contains(QStringLiteral("--response-2")) ? Portal::Mode::Response2
                                                             : Portal::Mode::Normal;

    QDBusConnection bus = QDBusConnection::sessionBus();
    Portal portal(mode);
    if (!bus.registerObject(kPath, &portal,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                QDBusConnection::ExportAdaptors) ||
        !bus.registerService(kService)) {
        std::fprintf(stderr, "fake portal: cannot serve %s: %s\n", qPrintable(kService),
                     qPrintable(bus.lastError().message()));
        return 1;
    }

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
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            const QByteArray command = pending.left(end).trimmed();
            if (command == "activate")
                portal.activate();
            else if (command == "close")
                portal.closeSession();
            else if (command.startsWith("change "))
                portal.changeTrigger(QString::fromUtf8(command.mid(7)));
            report({{"reply", QString::fromUtf8(command)}});
        }
    });
    report({{"event", "ready"}});
    return app.exec();
}

#include "fake_global_shortcuts_portal.moc"
