// The start's messages: the first start's notification says what the hot key does on this
// desktop, comes only once the desktop has answered and no hint or offer is open, and the hint
// for desktops without a tray never comes beside it or over a dialog.

#include "tests/fakes/FakePlatform.h"
#include "tests/unit/WaitFor.h"
#include "ui/notices/StartMessages.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <memory>

using StartNotices::HotkeyReach;
using StartNotices::StartMessages;

Q_DECLARE_METATYPE(HotkeyReach)

namespace {

// The messages with fake markers, tray and daemon; what they did is in `log`.
struct Start {
    Fakes::Notifications notifications;
    QStringList log;
    bool tray = false;
    bool firstRunDone = false;
    std::unique_ptr<StartMessages> messages;

    explicit Start(bool daemon = true) {
        notifications.daemon = daemon;
        messages = std::make_unique<StartMessages>(StartMessages::Services{
            &notifications,
            [this] { return tray; },
            [this] { log << "no-tray hint"; },
            [this] { return firstRunDone; },
            [this] { log << "first-run marker"; },
            [this] { log << "no-tray marker"; },
        });
    }
    void open() { messages->opened(false, QStringLiteral("Super+F14"), QStringLiteral("F14")); }
};

} // namespace

class StartMessagesTest : public QObject {
    Q_OBJECT
private slots:
    void bodySaysWhereTheKeyWorks_data();
    void bodySaysWhereTheKeyWorks();
    void notificationWaitsForTheDesktopsAnswer();
    void notificationWaitsForTheHintOrOffer();
    void noTrayHint_data();
    void noTrayHint();
    void noTrayHintWaitsForTheDesktopsAnswer_data();
    void noTrayHintWaitsForTheDesktopsAnswer();
    void laterStartsSayNothing_data();
    void laterStartsSayNothing();
};

void StartMessagesTest::bodySaysWhereTheKeyWorks_data() {
    QTest::addColumn<HotkeyReach>("reach");
    QTest::addColumn<bool>("tray");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("never");
    const QString noF14 = QStringLiteral("has no F14 key");
    QTest::newRow("grabbed or bound, tray")
        << HotkeyReach::Everywhere << true
        << QStringList{"press Super+F14", "menu of the tray icon", noF14}
        << QStringList{"X11 window", "--preferences", "not available"};
    QTest::newRow("grabbed or bound, no tray")
        << HotkeyReach::Everywhere << false
        << QStringList{"press Super+F14", "tovalin-dove --preferences", noF14}
        << QStringList{"tray icon", "X11 window"};
    QTest::newRow("nothing bound by the desktop")
        << HotkeyReach::OnlyInX11Windows << true
        << QStringList{"no shortcut for Super+F14", "only while an X11 window is active",
                       "tovalin-dove --convert", noF14}
        << QStringList{"press Super+F14"};
    QTest::newRow("not registered")
        << HotkeyReach::Unavailable << false
        << QStringList{"Super+F14 is not available", "tovalin-dove --preferences", noF14}
        << QStringList{"press Super+F14"};
}

void StartMessagesTest::bodySaysWhereTheKeyWorks() {
    QFETCH(HotkeyReach, reach);
    QFETCH(bool, tray);
    QFETCH(QStringList, says);
    QFETCH(QStringList, never);
    Start start;
    start.tray = tray;
    start.open();
    start.messages->reach(reach);
    WAIT_COMPARE(start.notifications.shown.size(), 1);
    const QString shown = start.notifications.shown.first();
    QVERIFY(shown.startsWith(QStringLiteral("Tovalin Dove is running | ")));
    for (const QString& text : says)
        QVERIFY2(shown.contains(text), qPrintable(shown));
    for (const QString& text : never)
        QVERIFY2(!shown.contains(text), qPrintable(shown));
    QVERIFY(start.log.contains(QStringLiteral("first-run marker")));
}

void StartMessagesTest::notificationWaitsForTheDesktopsAnswer() {
    // A Wayland desktop answers after the open step, and may bind a trigger of its own.
    Start start;
    start.tray = true;
    start.open();
    QVERIFY(start.notifications.shown.isEmpty());
    start.messages->reach(HotkeyReach::Everywhere, QStringLiteral("Meta+F14"));
    WAIT_COMPARE(start.notifications.shown.size(), 1);
    QVERIFY(start.notifications.shown.first().contains(QStringLiteral("press Meta+F14")));
    // Once said, later answers (a Save in Preferences) say nothing more.
    start.messages->reach(HotkeyReach::OnlyInX11Windows);
    QCoreApplication::processEvents();
    QCOMPARE(start.notifications.shown.size(), 1);
}

void StartMessagesTest::notificationWaitsForTheHintOrOffer() {
    Start start;
    start.tray = true;
    start.open();
    // The hint shown with the desktop's answer, in the same turn of the event loop.
    start.messages->reach(HotkeyReach::Everywhere);
    auto* offer = new QObject;
    start.messages->waitFor(offer);
    QCoreApplication::processEvents();
    QVERIFY(start.notifications.shown.isEmpty());
    delete offer;
    QVERIFY(start.notifications.shown.isEmpty()); // told from the event loop
    WAIT_COMPARE(start.notifications.shown.size(), 1);
    QVERIFY(start.notifications.shown.first().contains(QStringLiteral("press Super+F14")));
}

void StartMessagesTest::noTrayHint_data() {
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<bool>("daemon");
    QTest::addColumn<QStringList>("log");
    // The first start's notification said how to reach Preferences: no hint after it.
    QTest::newRow("folded into the first start's notification")
        << true << true << QStringList{"first-run marker", "no-tray marker"};
    QTest::newRow("first start without a notification daemon")
        << true << false << QStringList{"no-tray hint"};
    QTest::newRow("a later start") << false << true << QStringList{"no-tray hint"};
}

void StartMessagesTest::noTrayHint() {
    // The grace for the tray ends while the offer is open; the hint waits for the answer.
    QFETCH(bool, firstRun);
    QFETCH(bool, daemon);
    QFETCH(QStringList, log);
    Start start(daemon);
    start.firstRunDone = !firstRun;
    start.open();
    auto* offer = new QObject;
    start.messages->waitFor(offer);
    start.messages->noTrayGraceOver();
    QVERIFY(start.log.isEmpty());
    start.messages->reach(HotkeyReach::OnlyInX11Windows); // "Not Now"
    QCoreApplication::processEvents();
    QVERIFY(start.log.isEmpty());
    delete offer;
    WAIT_COMPARE(start.log, log);
}

void StartMessagesTest::noTrayHintWaitsForTheDesktopsAnswer_data() {
    QTest::addColumn<HotkeyReach>("answer");
    QTest::newRow("bound after the desktop's dialog") << HotkeyReach::Everywhere;
    QTest::newRow("declined there") << HotkeyReach::OnlyInX11Windows;
}

void StartMessagesTest::noTrayHintWaitsForTheDesktopsAnswer() {
    // A later start on a desktop that asks the user in a dialog of its own before it binds the
    // key (GNOME 48): the tray's grace ends while that dialog is open.
    QFETCH(HotkeyReach, answer);
    Start start;
    start.firstRunDone = true;
    start.messages->opened(true, QStringLiteral("Super+F14"), QStringLiteral("F14"));
    start.messages->noTrayGraceOver();
    QCoreApplication::processEvents();
    QVERIFY(start.log.isEmpty());
    start.messages->reach(answer);
    WAIT_COMPARE(start.log, QStringList{"no-tray hint"});
    QVERIFY(start.notifications.shown.isEmpty());
}

void StartMessagesTest::laterStartsSayNothing_data() {
    QTest::addColumn<bool>("fileExisted");
    QTest::addColumn<bool>("markerWritten");
    QTest::newRow("a preference file") << true << false;
    QTest::newRow("the first-run marker") << false << true;
    QTest::newRow("both") << true << true;
}

void StartMessagesTest::laterStartsSayNothing() {
    QFETCH(bool, fileExisted);
    QFETCH(bool, markerWritten);
    Start start;
    start.firstRunDone = markerWritten;
    start.messages->opened(fileExisted, QStringLiteral("Super+F14"), QStringLiteral("F14"));
    start.messages->reach(HotkeyReach::Everywhere);
    QCoreApplication::processEvents();
    QVERIFY(start.notifications.shown.isEmpty());
    QVERIFY(start.log.isEmpty());
}

QTEST_MAIN(StartMessagesTest)
#include "test_start_messages.moc"
