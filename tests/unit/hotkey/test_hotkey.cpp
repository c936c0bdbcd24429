// The hot key module over fake platform services: key tables, registration, the conversion
// cycle (its states, remembered presses, quitting, failures, the caution alert), and the
// clipboard conversion with its warnings.

#include "hotkey/ConversionCycle.h"
#include "hotkey/Hotkey.h"
#include "hotkey/OutcomeReporter.h"
#include "hotkey/Registration.h"
#include "tests/fakes/FakePlatform.h"

#include <QCoreApplication>
#include <QTest>
#include <memory>

namespace {

QStringList events; // what the fakes saw, in order

using Status = Platform::ClipboardText::Status;
using State = Hotkey::ConversionCycle::State;
using O = Hotkey::Outcome;

std::string u8(const char32_t* s) {
    return QString::fromUcs4(s).toStdString();
}

QString stateName(State state) {
    switch (state) {
    case State::Idle:
        return "Idle";
    case State::FadingDown:
        return "FadingDown";
    case State::Reading:
        return "Reading";
    case State::Writing:
        return "Writing";
    case State::FadingUp:
        return "FadingUp";
    case State::AlertShown:
        return "AlertShown";
    }
    return "?";
}

} // namespace

class HotkeyTest : public QObject {
    Q_OBJECT
    LiveSettings settings;
    Fakes::Clipboard clipboard;
    Fakes::Alerts alerts;
    Fakes::Display display;
    Fakes::Hotkeys hotkeys;
    Fakes::Notifications notifications;
    Fakes::Feedback feedback;
    std::unique_ptr<Hotkey::OutcomeReporter> reporter;
    std::unique_ptr<Hotkey::ConversionCycle> cycle;
    std::unique_ptr<Hotkey::Registration> registration;
    QStringList states;    // the cycle's states, in order
    QStringList announced; // what the registration announced
    int fades = 0;

    // Runs the event loop until the cycle waits for nothing it does itself: it is idle, its
    // alert is open, or a fade the test holds has not ended.
    void settle() {
        for (int turn = 0; turn < 100 && cycle->state() == State::Writing; ++turn)
            QCoreApplication::processEvents();
    }
    // A request to convert (the tray, --convert) whose answers land in `answers`.
    void request(QList<Hotkey::Result>& answers) {
        Hotkey::press(Hotkey::kConversionHotkeyID,
                      [&answers](const Hotkey::Result& r) { answers << r; });
    }

private slots:
    void init() {
        events.clear();
        states.clear();
        announced.clear();
        settings = {true, true, "F14", {"command"}};
        clipboard = {};
        alerts = {};
        display = {};
        hotkeys = {};
        notifications = {};
        feedback.sign.clear();
        fades = 0;
        clipboard.log = alerts.log = display.log = hotkeys.log = notifications.log = feedback.log =
            &events;
        reporter = std::make_unique<Hotkey::OutcomeReporter>(
            Hotkey::OutcomeReporter::Services{&settings, &alerts, &notifications, &feedback});
        cycle = std::make_unique<Hotkey::ConversionCycle>(
            Hotkey::ConversionCycle::Services{&settings, &clipboard, &alerts, &display}, *reporter);
        cycle->setStateListener([this](State s) { states << stateName(s); });
        registration = std::make_unique<Hotkey::Registration>(
            Hotkey::Registration::Services{&settings, &hotkeys, &alerts},
            [this](const std::string& combination, bool registered) {
                announced << QString::fromStdString(combination) +
                                 (registered ? " registered" : " refused");
            });
    }
    void cleanup() {
        registration.reset();
        cycle.reset();
        reporter.reset();
    }

    void functionKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("code");
        QTest::newRow("F1") << "F1" << qint64(122);
        QTest::newRow("F10") << "F10" << qint64(109);
        QTest::newRow("F14") << "F14" << qint64(107);
        QTest::newRow("F20") << "F20" << qint64(90);
        QTest::newRow("lower case") << "f14" << qint64(0);
        QTest::newRow("F21") << "F21" << qint64(0);
        QTest::newRow("F0") << "F0" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("F14 and a NUL") << QString("F14") + QChar(0) << qint64(0);
    }
    void functionKeys() {
        QFETCH(QString, name);
        QFETCH(qint64, code);
        QCOMPARE(Hotkey::Fkey(name.toStdString()), code);
        QCOMPARE(Hotkey::isFunctionKeyName(name.toStdString()), code != 0);
    }

    void modifierMasks_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<qint64>("mask");
        QTest::newRow("command") << QStringList{"command"} << qint64(256);
        QTest::newRow("all four") << QStringList{"command", "shift", "option", "control"}
                                  << qint64(6912);
        QTest::newRow("empty list") << QStringList{} << qint64(0);
        QTest::newRow("one empty name") << QStringList{""} << qint64(0);
        QTest::newRow("leading space") << QStringList{"command", " shift"} << qint64(256);
        QTest::newRow("command twice stays command")
            << QStringList{"command", "command"} << qint64(256);
    }
    void modifierMasks() {
        QFETCH(QStringList, names);
        QFETCH(qint64, mask);
        std::vector<std::string> list;
        for (const QString& n : names)
            list.push_back(n.toStdString());
        QCOMPARE(Hotkey::Modifiers(&list), mask);
        QCOMPARE(Hotkey::Modifiers(nullptr), qint64(0));
    }

    void activateRegistersOneItem() {
        Hotkey::activate();
        Hotkey::activate();
        QCOMPARE(Hotkey::items.size(), std::size_t{1});
        QCOMPARE(Hotkey::items.front()->hotkeyID, qint64(100));
        QCOMPARE(events, (QStringList{"grab 107/256", "ungrab", "grab 107/256"}));
        Hotkey::deactivate();
        Hotkey::deactivate();
        QVERIFY(Hotkey::items.empty());
        // The registration's end ends the grab too.
        Hotkey::activate();
        registration.reset();
        QVERIFY(Hotkey::items.empty());
        QCOMPARE(events.last(), QString("ungrab"));
    }

    void refusedCombinationIsReported() {
        hotkeys.refuse = "Another program already uses it.";
        settings.Modifiers = {"shift", "command"};
        settings.FKey = "F5";
        Hotkey::activate();
        QCOMPARE(Hotkey::items.size(), std::size_t{1});
        // The combination is one unit of the message; the reason is a sentence of its own.
        // A warning the user settles in Preferences (its button opens them).
        QVERIFY(events.contains("warning"));
        const QString message = QString::fromStdString(alerts.warning);
        QVERIFY2(message.contains(QString::fromUtf8("\u2068Shift+Super+F5\u2069.\n"
                                                    "Another program already uses it.\n")),
                 alerts.warning.c_str());
    }

    // A key the live settings name but no function key is: nothing is grabbed (the key
    // tables' code 0 is the A key), and the warning names the settings as they are.
    void keyThatIsNoFunctionKeyIsNotGrabbed_data() {
        QTest::addColumn<QString>("fkey");
        QTest::addColumn<QString>("named");
        QTest::newRow("F21") << "F21"
                             << "Super+F21";
        QTest::newRow("lower case") << "f14"
                                    << "Super+f14";
        QTest::newRow("empty") << ""
                               << "Super+";
    }
    void keyThatIsNoFunctionKeyIsNotGrabbed() {
        QFETCH(QString, fkey);
        QFETCH(QString, named);
        settings.FKey = fkey.toStdString();
        Hotkey::activate();
        QCOMPARE(events, QStringList{"warning"});
        QCOMPARE(Hotkey::items.size(), std::size_t{1});
        const QString message = QString::fromStdString(alerts.warning);
        QVERIFY2(message.contains(QChar(0x2068) + named + QChar(0x2069)), qPrintable(message));
        QVERIFY2(message.contains("This key cannot be used as a hot key."), qPrintable(message));
    }

    // The tray's tooltip follows each registration: the combination, and whether it was taken.
    void registrationIsAnnounced() {
        Hotkey::activate();
        hotkeys.refuse = "Another program already uses it.";
        settings.Modifiers = {"shift", "control"};
        settings.FKey = "F5";
        Hotkey::activate();
        QCOMPARE(announced, (QStringList{"Super+F14 registered", "Ctrl+Shift+F5 refused"}));
    }

    // Where the desktop holds the key, the tooltip names the desktop's key, also after the
    // settings propose another; once the desktop lets go, the settings' combination again.
    void theDesktopsKeyIsAnnounced() {
        Hotkey::activate();
        registration->setDesktopTrigger("Meta+Launch (7)");
        settings.FKey = "F9";
        Hotkey::activate();
        registration->setDesktopTrigger({});
        Hotkey::activate();
        QCOMPARE(announced, (QStringList{"Super+F14 registered", "Meta+Launch (7) registered",
                                         "Meta+Launch (7) registered", "Super+F9 registered"}));
    }

    // The states one press goes through, and what the services see meanwhile.
    void statesOfAPress_data() {
        QTest::addColumn<std::string>("input");
        QTest::addColumn<bool>("fadeShows");
        QTest::addColumn<QStringList>("expectedStates");
        QTest::addColumn<QStringList>("expectedEvents");
        QTest::newRow("converted")
            << u8(U"e\u0301") << true
            << QStringList{"FadingDown", "Reading", "Writing", "FadingUp", "Idle"}
            << QStringList{"fade 850/80", "read", "write", "fade 1000/80"};
        QTest::newRow("no fade to show")
            << u8(U"e\u0301") << false << QStringList{"Reading", "Writing", "Idle"}
            << QStringList{"read", "write", "sign"};
        QTest::newRow("nothing to write")
            << std::string() << true << QStringList{"FadingDown", "Reading", "FadingUp", "Idle"}
            << QStringList{"fade 850/80", "read", "fade 1000/80"};
        // The alert opens once the display is back, and the cycle waits in AlertShown.
        QTest::newRow("a warning matched")
            << u8(U"q\u0301") << true
            << QStringList{"FadingDown", "Reading", "FadingUp", "AlertShown"}
            << QStringList{"fade 850/80", "read", "fade 1000/80", "front", "alert"};
    }
    void statesOfAPress() {
        QFETCH(std::string, input);
        QFETCH(bool, fadeShows);
        QFETCH(QStringList, expectedStates);
        QFETCH(QStringList, expectedEvents);
        Hotkey::activate();
        clipboard.text = input;
        display.fades = fadeShows;
        events.clear();
        hotkeys.press();
        settle();
        QCOMPARE(states, expectedStates);
        QCOMPARE(events, expectedEvents);
    }

    // The cycle moves on when a fade reports that it is done, not before; the event loop runs
    // meanwhile and a press waits for the cycle.
    void theCycleWaitsForEachFade() {
        clipboard.text = u8(U"e\u0301");
        display.holdFades = true;
        QList<Hotkey::Result> answers;
        request(answers);
        QCOMPARE(cycle->state(), State::FadingDown);
        QCoreApplication::processEvents();
        QCOMPARE(events, QStringList{"fade 850/80"});
        display.endFade();
        settle();
        QCOMPARE(cycle->state(), State::FadingUp);
        QCOMPARE(events, (QStringList{"fade 850/80", "read", "write", "fade 1000/80"}));
        QVERIFY(answers.isEmpty());
        display.endFade();
        QCOMPARE(cycle->state(), State::Idle);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0].outcome, O::Converted);
        QCOMPARE(clipboard.text, u8(U"\u00E9"));
    }

    // A read that brings no text leaves the clipboard alone; the user hears why, once the
    // display is back, when the text is there but cannot be taken as it is.
    void readWithoutText_data() {
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("no text") << Status::NoText << "";
        QTest::newRow("not UTF-8") << Status::Unreadable << "is not valid UTF-8";
        QTest::newRow("owner too slow")
            << Status::TimedOut << "did not hand over its text within 4 seconds";
        QTest::newRow("quitting") << Status::Cancelled << "";
    }
    void readWithoutText() {
        QFETCH(Status, status);
        QFETCH(QString, message);
        Hotkey::activate();
        clipboard.text = u8(U"e\u0301");
        clipboard.failure = status;
        events.clear();
        hotkeys.press();
        settle();
        QCOMPARE(events, (QStringList{"fade 850/80", "read", "fade 1000/80"} +
                          (message.isEmpty() ? QStringList{} : QStringList{"error"})));
        QVERIFY2(QString::fromStdString(alerts.error).contains(message), alerts.error.c_str());
        QCOMPARE(clipboard.text, u8(U"e\u0301"));
        // One deadline for the whole read, a few seconds at most.
        QVERIFY(clipboard.longestTimeout > std::chrono::seconds(0) &&
                clipboard.longestTimeout <= std::chrono::seconds(5));
    }

    // A quit (stop) at any point of a cycle before the write: nothing is written, the display
    // is put back at once, whoever waits hears that the program quit, and no later press
    // converts.
    void quitDuringACycle_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("fade down") << "fade" << QStringList{"fade 850/80", "restore"};
        QTest::newRow("read") << "read" << QStringList{"fade 850/80", "read", "restore"};
        QTest::newRow("arrives from the event loop while the text is read")
            << "queued" << QStringList{"fade 850/80", "read", "restore"};
    }
    void quitDuringACycle() {
        QFETCH(QString, when);
        QFETCH(QStringList, expected);
        clipboard.text = u8(U"e\u0301");
        Hotkey::ConversionCycle* c = cycle.get();
        if (when == "fade")
            display.whileFading = [c] { c->stop(); };
        else if (when == "read")
            clipboard.whileReading = [c] { c->stop(); };
        else // a D-Bus call or a signal, served by the read's wait, handled after the read
            clipboard.whileReading = [c] {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [c] { c->stop(); }, Qt::QueuedConnection);
            };
        QList<Hotkey::Result> answers;
        request(answers);
        settle();
        QCOMPARE(events, expected);
        QCOMPARE(clipboard.text, u8(U"e\u0301"));
        QCOMPARE(cycle->state(), State::Idle);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0].outcome, O::Quitting);
        QVERIFY(QString::fromStdString(answers[0].message).contains("quitting"));
        // Nothing starts again.
        display.whileFading = {};
        clipboard.whileReading = {};
        events.clear();
        request(answers);
        settle();
        QCOMPARE(events, QStringList{});
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers[1].outcome, O::Quitting);
    }

    // A read cut short because the application is ending (its event loop was told to exit)
    // ends the cycle as a quit does, for the press remembered meanwhile too.
    void aReadCutShortByQuittingAnswersTheRememberedPress() {
        clipboard.text = u8(U"e\u0301");
        clipboard.failure = Status::Cancelled;
        QList<Hotkey::Result> first, remembered;
        clipboard.whileReading = [&] { request(remembered); };
        request(first);
        settle();
        QCOMPARE(events, (QStringList{"fade 850/80", "read", "fade 1000/80"}));
        QCOMPARE(first.size(), 1);
        QCOMPARE(first[0].outcome, O::Quitting);
        QCOMPARE(remembered.size(), 1);
        QCOMPARE(remembered[0].outcome, O::Quitting);
        QCOMPARE(cycle->state(), State::Idle);
    }

    // A press during a cycle is remembered, however many come, and runs once the cycle ends:
    // here the user copies a new text while the display comes back and presses twice, and two
    // requests come too; they hear of the second cycle, once each.
    void pressesDuringACycleRunOnceAfterIt() {
        Hotkey::activate();
        clipboard.text = u8(U"e\u0301");
        QList<Hotkey::Result> first, later;
        display.whileFading = [&] {
            if (++fades == 2) {
                clipboard.text = u8(U"A\u030A");
                hotkeys.press();
                hotkeys.press();
                request(later);
                request(later);
            }
        };
        events.clear();
        request(first);
        settle();
        const QStringList oneCycle{"fade 850/80", "read", "write", "fade 1000/80"};
        QCOMPARE(events, oneCycle + oneCycle);
        const QStringList cycleStates{"FadingDown", "Reading", "Writing", "FadingUp", "Idle"};
        QCOMPARE(states, cycleStates + cycleStates);
        QCOMPARE(clipboard.text, u8(U"\u00C5"));
        QCOMPARE(first.size(), 1);
        QCOMPARE(later.size(), 2);
        for (const Hotkey::Result& r : later)
            QCOMPARE(r.outcome, O::Converted);
    }

    // The caution alert opens once the display is back and does not hold up the event loop:
    // the cycle waits in AlertShown while events are served, and presses and requests made
    // meanwhile are answered by the alert at once. Dismissed, it leaves the cycle idle.
    void theAlertComesAfterTheFadeAndDoesNotBlock() {
        Hotkey::activate();
        clipboard.text = u8(U"q\u0301");
        display.holdFades = true;
        events.clear();
        QList<Hotkey::Result> answers, during;
        request(answers);
        display.endFade(); // down: read, nothing to write
        QCOMPARE(events, (QStringList{"fade 850/80", "read", "fade 1000/80"}));
        QVERIFY(!alerts.cautionOpen()); // not while the display is dimmed
        display.endFade();              // up
        QVERIFY(alerts.cautionOpen());
        QCOMPARE(events, (QStringList{"fade 850/80", "read", "fade 1000/80", "front", "alert"}));
        QCOMPARE(cycle->state(), State::AlertShown);
        // Answered as soon as the alert is up.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0].outcome, O::AlertShown);
        QVERIFY(QString::fromStdString(answers[0].message).contains("left as it was"));

        bool served = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&served] { served = true; }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        QVERIFY(served);
        hotkeys.press();
        request(during);
        QCOMPARE(during.size(), 1);
        QCOMPARE(during[0].outcome, O::AlertShown);
        QVERIFY(QString::fromStdString(during[0].message).contains("alert is open"));
        QCOMPARE(events.size(), 5); // nothing more happened
        QCOMPARE(alerts.message, std::string("Warning from Tovalin\nFound in clipboard text."));

        alerts.dismiss();
        QCOMPARE(cycle->state(), State::Idle);
        display.holdFades = false;
        clipboard.text = u8(U"e\u0301");
        hotkeys.press();
        settle();
        QCOMPARE(clipboard.text, u8(U"\u00E9"));
    }

    // The alert answers a press remembered before it too.
    void theAlertAnswersARememberedPress() {
        Hotkey::activate();
        clipboard.text = u8(U"q\u0301");
        QList<Hotkey::Result> remembered;
        display.whileFading = [&] {
            if (++fades == 1) {
                hotkeys.press();
                request(remembered);
            }
        };
        events.clear();
        hotkeys.press();
        settle();
        QCOMPARE(events, (QStringList{"fade 850/80", "read", "fade 1000/80", "front", "alert"}));
        QCOMPARE(remembered.size(), 1);
        QCOMPARE(remembered[0].outcome, O::AlertShown);
        QVERIFY(QString::fromStdString(remembered[0].message).contains("left as it was"));
        // Once dismissed, the next press is a new one.
        alerts.dismiss();
        clipboard.text = u8(U"e\u0301");
        hotkeys.press();
        settle();
        QCOMPARE(clipboard.text, u8(U"\u00E9"));
    }

    void notificationAfterConversion_data() {
        QTest::addColumn<std::string>("input");
        QTest::addColumn<bool>("notify");
        QTest::addColumn<QString>("shown"); // "summary | body"; empty: no notification
        QTest::newRow("composed") << u8(U"e\u0301 e\u0301 \u00E9") << true
                                  << "2 characters composed | ";
        QTest::newRow("one composed, one protected kept")
            << u8(U"\u212B A\u030A") << true << "1 character composed | 1 protected character kept";
        QTest::newRow("Hangul jamo make one syllable")
            << u8(U"\u1112\u1161\u11AB") << true << "1 character composed | ";
        QTest::newRow("already NFC")
            << u8(U"caf\u00E9") << true << "Already NFC: nothing changed | ";
        QTest::newRow("already NFC, protected kept")
            << u8(U"\uF900\u2126\uF900") << true
            << "Already NFC: nothing changed | 3 protected characters kept";
        QTest::newRow("empty clipboard")
            << std::string() << true << "Nothing to convert: the clipboard holds no text | ";
        QTest::newRow("alert instead") << u8(U"q\u0301") << true << "";
        QTest::newRow("switched off") << u8(U"e\u0301") << false << "";
    }
    void notificationAfterConversion() {
        QFETCH(std::string, input);
        QFETCH(bool, notify);
        QFETCH(QString, shown);
        settings.NotifyAfterConversion = notify;
        Hotkey::activate();
        clipboard.text = input;
        events.clear();
        hotkeys.press();
        settle();
        QCOMPARE(notifications.shown, shown.isEmpty() ? QStringList() : QStringList{shown});
        // After the display is back.
        if (!shown.isEmpty())
            QCOMPARE(events.last(), QString("notify"));
    }

    // Where no fade can show, one sign of the conversion: the notification when it is asked
    // for and something shows it, else the short sign of our own, which says what happened as
    // the notification would.
    void oneSignWhereNoFadeShows_data() {
        QTest::addColumn<bool>("notify");
        QTest::addColumn<bool>("daemon");
        QTest::addColumn<std::string>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("sign");
        const std::string decomposed = u8(U"e\u0301");
        QTest::newRow("notification")
            << true << true << decomposed << QStringList{"read", "write", "notify"} << "";
        QTest::newRow("no daemon") << true << false << decomposed
                                   << QStringList{"read", "write", "sign"} << "Converted to NFC";
        QTest::newRow("not asked for")
            << false << true << decomposed << QStringList{"read", "write", "sign"}
            << "Converted to NFC";
        QTest::newRow("already NFC")
            << false << true << u8(U"\u00E9") << QStringList{"read", "write", "sign"}
            << "Already NFC: nothing changed";
        QTest::newRow("already NFC, no daemon")
            << true << false << u8(U"\u00E9\u212B") << QStringList{"read", "write", "sign"}
            << "Already NFC: nothing changed";
        QTest::newRow("empty clipboard")
            << false << true << std::string() << QStringList{"read", "sign"}
            << "Nothing to convert: the clipboard holds no text";
    }
    void oneSignWhereNoFadeShows() {
        QFETCH(bool, notify);
        QFETCH(bool, daemon);
        QFETCH(std::string, input);
        QFETCH(QStringList, expected);
        QFETCH(QString, sign);
        settings.NotifyAfterConversion = notify;
        notifications.daemon = daemon;
        display.fades = false;
        clipboard.text = input;
        Hotkey::press(Hotkey::kConversionHotkeyID);
        settle();
        QCOMPARE(events, expected);
        QCOMPARE(QString::fromStdString(feedback.sign), sign);
    }

    // What a request to convert (`tovalin-dove --convert`) hears, and when; failures are told
    // in the error alert with the same line, and the display is never left dimmed.
    void pressOutcomes_data() {
        QTest::addColumn<std::string>("input");
        QTest::addColumn<bool>("fadeShows");
        // "unreachable" (the clipboard's own error on reading), "unreadable" (text that is not
        // what it claims), "timed out", "write" (the clipboard's own error on writing),
        // "vanished" (any other error while reading), "out of memory" (while writing) or empty
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<Hotkey::Outcome>("outcome");
        QTest::addColumn<QString>("message"); // a part of it
        QTest::newRow("converted between the fades")
            << u8(U"e\u0301") << true << ""
            << QStringList{"fade 850/80", "read", "write", "fade 1000/80", "result"} << O::Converted
            << "";
        QTest::newRow("no fade to show: converted at once, then the sign")
            << u8(U"e\u0301") << false << "" << QStringList{"read", "write", "sign", "result"}
            << O::Converted << "";
        QTest::newRow("the alert is reported once it is up")
            << u8(U"q\u0301") << false << "" << QStringList{"read", "front", "alert", "result"}
            << O::AlertShown << "left as it was";
        QTest::newRow("no text: nothing done, the sign says so")
            << std::string() << false << "" << QStringList{"read", "sign", "result"}
            << O::NothingToConvert << "holds no text";
        QTest::newRow("unreachable")
            << u8(U"e\u0301") << true << "unreachable"
            << QStringList{"fade 850/80", "read", "restore", "error", "result"}
            << O::ClipboardUnreadable << "could not be read: gone";
        QTest::newRow("unreadable text")
            << u8(U"e\u0301") << true << "unreadable"
            << QStringList{"fade 850/80", "read", "fade 1000/80", "error", "result"}
            << O::ClipboardUnreadable << "UTF-8";
        QTest::newRow("too large")
            << u8(U"e\u0301") << false << "too large" << QStringList{"read", "error", "result"}
            << O::ClipboardUnreadable << "larger than 256 MiB";
        QTest::newRow("timed out")
            << u8(U"e\u0301") << false << "timed out" << QStringList{"read", "error", "result"}
            << O::ClipboardUnreadable << "4 seconds";
        QTest::newRow("unwritable") << u8(U"e\u0301") << false << "write"
                                    << QStringList{"read", "write", "restore", "error", "result"}
                                    << O::ClipboardUnwritable << "could not be written: refused";
        QTest::newRow("a newer copy during the read")
            << u8(U"e\u0301") << true << "changed while reading"
            << QStringList{"fade 850/80", "read", "restore", "error", "result"}
            << O::ClipboardChanged << "put something new";
        QTest::newRow("a newer copy between the read and the write")
            << u8(U"e\u0301") << true << "changed before writing"
            << QStringList{"fade 850/80", "read", "kept newer", "restore", "error", "result"}
            << O::ClipboardChanged << "put something new";
        QTest::newRow("another error while reading: failed, not an empty clipboard")
            << u8(U"e\u0301") << true << "vanished"
            << QStringList{"fade 850/80", "read", "restore", "error", "result"} << O::Failed
            << "The conversion failed (clipboard owner vanished); the clipboard was left as it "
               "was.";
        QTest::newRow("out of memory while writing")
            << u8(U"e\u0301") << true << "out of memory"
            << QStringList{"fade 850/80", "read", "write", "restore", "error", "result"}
            << O::Failed << "The conversion failed (std::bad_alloc)";
    }
    void pressOutcomes() {
        QFETCH(std::string, input);
        QFETCH(bool, fadeShows);
        QFETCH(QString, failure);
        QFETCH(QStringList, expected);
        QFETCH(Hotkey::Outcome, outcome);
        QFETCH(QString, message);
        clipboard.text = input;
        display.fades = fadeShows;
        if (failure == "unreachable")
            clipboard.unreachable = "The clipboard could not be read: gone.";
        if (failure == "unreadable")
            clipboard.failure = Platform::ClipboardText::Status::Unreadable;
        if (failure == "too large")
            clipboard.failure = Platform::ClipboardText::Status::TooLarge;
        if (failure == "timed out")
            clipboard.failure = Platform::ClipboardText::Status::TimedOut;
        if (failure == "write")
            clipboard.unwritable = "The clipboard could not be written: refused.";
        if (failure == "vanished")
            clipboard.failRead = true;
        if (failure == "changed while reading")
            clipboard.changedWhileReading = "Another application put something new there.";
        if (failure == "changed before writing")
            clipboard.changedBeforeWrite = "Another application put something new there.";
        if (failure == "out of memory")
            clipboard.exhaustedOnWrite = true;
        QList<Hotkey::Result> results;
        Hotkey::press(Hotkey::kConversionHotkeyID, [&results](const Hotkey::Result& r) {
            events << "result";
            results << r;
        });
        settle();
        QCOMPARE(events, expected);
        QCOMPARE(results.size(), 1);
        QCOMPARE(results[0].outcome, outcome);
        QVERIFY2(QString::fromStdString(results[0].message).contains(message),
                 results[0].message.c_str());
        if (!failure.isEmpty()) // the error alert says the same
            QCOMPARE(alerts.error, results[0].message);
        QVERIFY(cycle->state() == State::Idle || cycle->state() == State::AlertShown);
        QCOMPARE(clipboard.text, outcome == O::Converted ? u8(U"\u00E9") : input);
    }

    // The answer to `--convert` can be said in the caller's language, whatever the user's;
    // a platform's error, worded where it arose, reads the same in each.
    void answersInTheCallersLanguage_data() {
        QTest::addColumn<std::string>("input");
        QTest::addColumn<QString>("failure"); // as pressOutcomes' failure
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message"); // a part of it
        QTest::newRow("no text, Japanese") << std::string() << ""
                                           << "ja"
                                           << "クリップボードにテキストがないため";
        QTest::newRow("no text, Korean") << std::string() << ""
                                         << "ko"
                                         << "클립보드에 텍스트가 없어";
        QTest::newRow("no text, English") << std::string() << ""
                                          << "en"
                                          << "The clipboard holds no text";
        QTest::newRow("no text, the user's language") << std::string() << ""
                                                      << ""
                                                      << "The clipboard holds no text";
        QTest::newRow("leftover mark, Korean") << u8(U"q\u0301") << ""
                                               << "ko"
                                               << "결합 문자가 남아 클립보드를 그대로 두었습니다";
        QTest::newRow("too large, Japanese") << u8(U"e\u0301") << "too large"
                                             << "ja"
                                             << "クリップボードのテキストが";
        QTest::newRow("timed out, Korean") << u8(U"e\u0301") << "timed out"
                                           << "ko"
                                           << "초 안에 텍스트를 넘겨주지 않았습니다";
        QTest::newRow("conversion failed, Japanese") << u8(U"e\u0301") << "out of memory"
                                                     << "ja"
                                                     << "変換に失敗しました（std::bad_alloc）";
        QTest::newRow("the platform's error, Japanese") << u8(U"e\u0301") << "unreachable"
                                                        << "ja"
                                                        << "The clipboard could not be read: gone.";
    }
    void answersInTheCallersLanguage() {
        QFETCH(std::string, input);
        QFETCH(QString, failure);
        QFETCH(QString, language);
        QFETCH(QString, message);
        clipboard.text = input;
        if (failure == "unreachable")
            clipboard.unreachable = "The clipboard could not be read: gone.";
        if (failure == "too large")
            clipboard.failure = Platform::ClipboardText::Status::TooLarge;
        if (failure == "timed out")
            clipboard.failure = Platform::ClipboardText::Status::TimedOut;
        if (failure == "out of memory")
            clipboard.exhaustedOnWrite = true;
        QList<Hotkey::Result> results;
        Hotkey::press(Hotkey::kConversionHotkeyID,
                      [&results](const Hotkey::Result& r) { results << r; });
        settle();
        QCOMPARE(results.size(), 1);
        const QString said = QString::fromStdString(results[0].messageFor(language.toStdString()));
        QVERIFY2(said.contains(message), qPrintable(said));
        if (language.isEmpty() || language == "en" || failure == "unreachable")
            QCOMPARE(said.toStdString(), results[0].message);
    }

    void conversion_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<std::string>("input");
        QTest::addColumn<bool>("warnCombining");
        QTest::addColumn<bool>("warnEmoji");
        QTest::addColumn<std::string>("clipboardAfter");
        QTest::addColumn<QString>("explanation"); // empty: no alert
        QTest::addColumn<int>("reads");
        const std::string qMark = u8(U"q\u0301");
        const std::string thumbs = u8(U"\U0001F44D\U0001F3FD");
        // The alert says the clipboard is unchanged, names each warning with the characters it
        // found, and what its two answers do.
        const auto alert = [](const QString& findings) {
            return "The clipboard was left unchanged.\n\n" + findings +
                   "\n\nOK keeps the clipboard as it is. Convert Anyway writes the converted "
                   "text, these characters included.";
        };
        const QString combiningLine = alert(QString::fromUtf8(
            "\u2022 Combining Character detected.\n    q + U+0301 (character 2)"));
        const QString emojiLine = alert(QString::fromUtf8(
            "\u2022 Emoji Modifier detected.\n    \U0001F44D + U+1F3FD (character 2)"));
        QTest::newRow("other id") << qint64(7) << u8(U"e\u0301") << true << true << u8(U"e\u0301")
                                  << "" << 0;
        QTest::newRow("empty clipboard")
            << qint64(100) << std::string() << true << true << std::string() << "" << 1;
        QTest::newRow("composes, no mark left")
            << qint64(100) << u8(U"e\u0301") << true << true << u8(U"\u00E9") << "" << 1;
        QTest::newRow("leftover mark warns")
            << qint64(100) << qMark << true << true << qMark << combiningLine << 1;
        QTest::newRow("leftover mark, warning off")
            << qint64(100) << qMark << false << true << qMark << "" << 1;
        QTest::newRow("skin tone warns")
            << qint64(100) << thumbs << true << true << thumbs << emojiLine << 1;
        QTest::newRow("both, combining first")
            << qint64(100) << qMark + thumbs << true << true << qMark + thumbs
            << alert(QString::fromUtf8("\u2022 Combining Character detected.\n"
                                       "    q + U+0301 (character 2)\n"
                                       "\u2022 Emoji Modifier detected.\n"
                                       "    \U0001F44D + U+1F3FD (character 4)"))
            << 1;
        QTest::newRow("the first three named, the rest counted")
            << qint64(100) << qMark + "\n" + qMark + qMark + u8(U"\u0301") + qMark << true << true
            << qMark + "\n" + qMark + qMark + u8(U"\u0301") + qMark
            << alert(QString::fromUtf8("\u2022 Combining Character detected.\n"
                                       "    q + U+0301 (character 2)\n"
                                       "    q + U+0301 (character 5)\n"
                                       "    q + U+0301 (character 7)\n"
                                       "    \u2026 and 2 more"))
            << 1;
        QTest::newRow("both warnings off")
            << qint64(100) << qMark + thumbs << false << false << qMark + thumbs << "" << 1;
        QTest::newRow("angstrom kept") << qint64(100) << u8(U"\u212B A\u030A") << true << true
                                       << u8(U"\u212B \u00C5") << "" << 1;
    }
    void conversion() {
        QFETCH(qint64, id);
        QFETCH(std::string, input);
        QFETCH(bool, warnCombining);
        QFETCH(bool, warnEmoji);
        QFETCH(std::string, clipboardAfter);
        QFETCH(QString, explanation);
        QFETCH(int, reads);
        settings.IsWarningCombiningCharacters = warnCombining;
        settings.IsWarningEmojiModifiers = warnEmoji;
        clipboard.text = input;
        Hotkey::run(id);
        QCOMPARE(clipboard.text, clipboardAfter);
        QCOMPARE(events.count("read"), reads);
        const bool alerted = !explanation.isEmpty();
        QCOMPARE(events.contains("alert"), alerted);
        QCOMPARE(events.contains("write"), reads == 1 && !alerted && !input.empty());
        if (alerted) {
            QCOMPARE(events.indexOf("front"), events.indexOf("alert") - 1);
            QCOMPARE(QString::fromStdString(alerts.message),
                     QString("Warning from Tovalin\nFound in clipboard text."));
            QCOMPARE(QString::fromStdString(alerts.explanation), explanation);
        }
    }

    // The switch changes what is written; the warnings look at protected NFC with the
    // sequences read back as ideographs, so their selectors (combining marks) do not count.
    void variationSequences_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<std::string>("input");
        QTest::addColumn<std::string>("clipboardAfter");
        QTest::addColumn<bool>("alerted");
        QTest::newRow("off: ideograph kept")
            << false << u8(U"e\u0301\uFA67") << u8(U"\u00E9\uFA67") << false;
        QTest::newRow("on: written as its sequence, no warning")
            << true << u8(U"e\u0301\uFA67\U0002F800") << u8(U"\u00E9\u9038\uFE01\u4E3D\uFE00")
            << false;
        QTest::newRow("on: a leftover mark still warns, clipboard kept")
            << true << u8(U"q\u0301\uFA67") << u8(U"q\u0301\uFA67") << true;
        QTest::newRow("on: a text converted before converts again")
            << true << u8(U"\u8C48\uFE00\uF901") << u8(U"\u8C48\uFE00\u66F4\uFE00") << false;
        QTest::newRow("on: any other selector is still a leftover mark")
            << true << u8(U"\u8C48\uFE0E") << u8(U"\u8C48\uFE0E") << true;
        QTest::newRow("off: a sequence's selector is a leftover mark")
            << false << u8(U"\u8C48\uFE00") << u8(U"\u8C48\uFE00") << true;
    }
    void variationSequences() {
        QFETCH(bool, on);
        QFETCH(std::string, input);
        QFETCH(std::string, clipboardAfter);
        QFETCH(bool, alerted);
        settings.IsWritingVariationSequences = on;
        clipboard.text = input;
        Hotkey::run(Hotkey::kConversionHotkeyID);
        QCOMPARE(QString::fromStdString(clipboard.text), QString::fromStdString(clipboardAfter));
        QCOMPARE(events.contains("alert"), alerted);
    }

    // The alert's default answer leaves the clipboard as it was; Convert Anyway writes the
    // converted text after all, as the switches would have written it without the warning.
    void convertAnyway_data() {
        QTest::addColumn<bool>("sequences");
        QTest::addColumn<bool>("anyway");
        QTest::addColumn<std::string>("clipboardAfter");
        const std::string input = u8(U"e\u0301q\u0301\uFA67");
        QTest::newRow("OK") << false << false << input;
        QTest::newRow("Convert Anyway") << false << true << u8(U"\u00E9q\u0301\uFA67");
        QTest::newRow("Convert Anyway, as variation sequences")
            << true << true << u8(U"\u00E9q\u0301\u9038\uFE01");
    }
    void convertAnyway() {
        QFETCH(bool, sequences);
        QFETCH(bool, anyway);
        QFETCH(std::string, clipboardAfter);
        settings.IsWritingVariationSequences = sequences;
        clipboard.text = u8(U"e\u0301q\u0301\uFA67");
        Hotkey::activate();
        hotkeys.press();
        settle();
        QVERIFY(alerts.cautionOpen());
        QCOMPARE(cycle->state(), State::AlertShown);
        QVERIFY(!events.contains("write"));
        if (anyway)
            alerts.convertAnyway();
        else
            alerts.dismiss();
        QCOMPARE(cycle->state(), State::Idle);
        QCOMPARE(QString::fromStdString(clipboard.text), QString::fromStdString(clipboardAfter));
        QCOMPARE(events.contains("write"), anyway);
    }

    // A clipboard that does not take the text written anyway says so in the error alert.
    void convertAnywayThatCannotWrite() {
        clipboard.text = u8(U"q\u0301");
        Hotkey::activate();
        hotkeys.press();
        settle();
        clipboard.unwritable = "the clipboard refused the text";
        alerts.convertAnyway();
        QCOMPARE(cycle->state(), State::Idle);
        QCOMPARE(alerts.error, clipboard.unwritable);
        QCOMPARE(clipboard.text, u8(U"q\u0301"));
    }
};

QTEST_GUILESS_MAIN(HotkeyTest)
#include "test_hotkey.moc"
