// Desktop notifications against a notification daemon of the test's own, reached over a
// private peer-to-peer D-Bus connection (no bus daemon, no display): what the caller is told,
// and when.

#include "platform/xdg/DesktopNotifications.h"
#include "tests/unit/WaitFor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServer>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

namespace {

// org.freedesktop.Notifications as a daemon serves it: Notify answers with the id of the
// notification shown, the one it replaces when asked to.
class FakeDaemon : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    enum class Answer { Id, Error, Later };
    Answer answer = Answer::Id;
    QStringList summaries;
    std::vector<uint> replaced;     // the replaces_id of each call
    std::vector<QDBusMessage> held; // calls answered later (Answer::Later)
    QString connectionName;         // the daemon's end of the peer connection

public slots:
    uint Notify(const QString& /*appName*/, uint replacesId, const QString& /*icon*/,
                const QString& summary, const QString& /*body*/, const QStringList& /*actions*/,
                const QVariantMap& /*hints*/, int /*timeout*/, const QDBusMessage& message) {
        summaries << summary;
        replaced.push_back(replacesId);
        switch (answer) {
        case Answer::Id:
            return replacesId != 0 ? replacesId : 41 + static_cast<uint>(summaries.size());
        case Answer::Error:
            message.setDelayedReply(true);
            QDBusConnection(connectionName)
                .send(message.createErrorReply(QStringLiteral("org.example.Refused"),
                                               QStringLiteral("not now")));
            break;
        case Answer::Later:
            message.setDelayedReply(true);
            held.push_back(message);
            break;
        }
        return 0;
    }
};

} // namespace

class DesktopNotificationsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QDBusServer> server;
    FakeDaemon daemon;
    std::optional<QDBusConnection> client;
    bool daemonConnected = false;

    // What a notify() told its caller; empty while it has not.
    static std::shared_ptr<std::optional<bool>> answerSlot() {
        return std::make_shared<std::optional<bool>>();
    }
    static Platform::Notifications::ShownHandler into(std::shared_ptr<std::optional<bool>> slot) {
        return [slot](bool shown) { *slot = shown; };
    }

private slots:
    void init() {
        server = std::make_unique<QDBusServer>();
        QVERIFY2(server->isConnected(), qPrintable(server->lastError().message()));
        daemonConnected = false;
        daemon.answer = FakeDaemon::Answer::Id;
        daemon.summaries.clear();
        daemon.replaced.clear();
        daemon.held.clear();
        connect(server.get(), &QDBusServer::newConnection, this,
                [this](const QDBusConnection& connection) {
                    QDBusConnection(connection)
                        .registerObject(QStringLiteral("/org/freedesktop/Notifications"), &daemon,
                                        QDBusConnection::ExportAllSlots);
                    daemon.connectionName = connection.name();
                    daemonConnected = true;
                });
        client = QDBusConnection::connectToPeer(server->address(), QStringLiteral("client"));
        QVERIFY(client->isConnected());
        WAIT_VERIFY(daemonConnected);
    }

    void cleanup() {
        QDBusConnection::disconnectFromPeer(QStringLiteral("client"));
        client.reset();
        if (!daemon.connectionName.isEmpty())
            QDBusConnection::disconnectFromPeer(daemon.connectionName);
        server.reset();
    }

    // The caller hears once, from the event loop, whether the notification showed.
    void toldWhetherShown_data() {
        QTest::addColumn<FakeDaemon::Answer>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("the daemon shows it") << FakeDaemon::Answer::Id << true;
        QTest::newRow("the daemon refuses") << FakeDaemon::Answer::Error << false;
    }
    void toldWhetherShown() {
        QFETCH(FakeDaemon::Answer, answer);
        QFETCH(bool, shown);
        daemon.answer = answer;
        Platform::DesktopNotifications notifications(*client);
        const auto told = answerSlot();
        notifications.notify("2 characters composed", "", into(told));
        QVERIFY(!told->has_value()); // the call does not wait for the daemon
        WAIT_VERIFY(told->has_value());
        QCOMPARE(**told, shown);
        QCOMPARE(daemon.summaries, QStringList{"2 characters composed"});
    }

    // Each notification replaces the one before it, by the id the daemon gave.
    void laterNotificationReplacesEarlier() {
        Platform::DesktopNotifications notifications(*client);
        const auto first = answerSlot();
        notifications.notify("first", "", into(first));
        WAIT_VERIFY(first->has_value());
        const auto second = answerSlot();
        notifications.notify("second", "", into(second));
        WAIT_VERIFY(second->has_value());
        QCOMPARE(daemon.replaced, (std::vector<uint>{0, 42}));
    }

    // No daemon at all: nothing to call, and the caller still hears it from the event loop.
    void withoutDaemonNothingShows() {
        Platform::DesktopNotifications notifications(QDBusConnection::connectToPeer(
            QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere")));
        const auto told = answerSlot();
        notifications.notify("summary", "body", into(told));
        QVERIFY(!told->has_value());
        WAIT_VERIFY(told->has_value());
        QCOMPARE(**told, false);
        QDBusConnection::disconnectFromPeer(QStringLiteral("nowhere"));
    }

    // Gone before the daemon answers: the answer is dropped, nobody is called.
    void answerAfterTheServiceIsGoneIsDropped() {
        daemon.answer = FakeDaemon::Answer::Later;
        const auto told = answerSlot();
        {
            Platform::DesktopNotifications notifications(*client);
            notifications.notify("summary", "body", into(told));
            WAIT_COMPARE(daemon.held.size(), std::size_t(1));
        }
        QDBusConnection(daemon.connectionName).send(daemon.held.front().createReply(uint(7)));
        // A second call through the same connection comes back after the dropped answer.
        daemon.answer = FakeDaemon::Answer::Id;
        Platform::DesktopNotifications after(*client);
        const auto next = answerSlot();
        after.notify("next", "", into(next));
        WAIT_VERIFY(next->has_value());
        QVERIFY(!told->has_value());
    }
};

QTEST_GUILESS_MAIN(DesktopNotificationsTest)
#include "test_desktop_notifications.moc"
