// The hot key module over fake platform services: key tables, registration, the press
// sequence, and the clipboard conversion with its warnings.

#include "hotkey/Hotkey.h"
#include "tests/fakes/FakePlatform.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

QStringList events; // what the fakes saw, in order

using Status = Platform::ClipboardText::Status;

std::string u8(const char32_t* s) {
    return QString::fromUcs4(s).toStdString();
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
    int fades = 0;
    Fakes::Feedback feedback;

private slots:
    void init() {
        events.clear();
        settings = {true, true, "F14", {"command"}};
        clipboard = {};
        alerts = {};
        display = {};
        hotkeys = {};
        notifications = {};
        display.whileFading = nullptr;
        display.fades = true;
        fades = 0;
        clipboard.log = alerts.log = display.log = hotkeys.log = notifications.log = feedback.log =
            &events;
        Hotkey::setServices(
            {&settings, &clipboard, &alerts, &display, &hotkeys, &notifications, &feedback});
    }
    void cleanup() { Hotkey::deactivate(); }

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

    void pressDimsConvertsAndRestores() {
        Hotkey::activate();
        clipboard.text = u8(U"e\u0301");
        events.clear();
        hotkeys.press();
        QCOMPARE(events, (QStringList{"fade 850/80", "read", "write", "fade 1000/80"}));
        QCOMPARE(clipboard.text, u8(U"\u00E9"));
    }

    void failedConversionRestoresDisplay() {
        Hotkey::activate();
        clipboard.failRead = true;
        events.clear();
        hotkeys.press();
        QCOMPARE(events, (QStringList{"fade 850/80", "read", "restore", "error"}));
        QVERIFY(alerts.error.find("clipboard owner vanished") != std::string::npos);
    }

    // A read that brings no text leaves the clipboard alone; the user hears why when the
    // text is there but cannot be taken as it is.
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
        QCOMPARE(events, (QStringList{"fade 850/80", "read"} +
                          (message.isEmpty() ? QStringList{} : QStringList{"error"}) +
                          QStringList{"fade 1000/80"}));
        QVERIFY2(QString::fromStdString(alerts.error).contains(message), alerts.error.c_str());
        QCOMPARE(clipboard.text, u8(U"e\u0301"));
        // One deadline for the whole read, a few seconds at most.
        QVERIFY(clipboard.longestTimeout > std::chrono::seconds(0) &&
                clipboard.longestTimeout <= std::chrono::seconds(5));
    }

    // A quit request (stop) that comes at any point of a press before the write: nothing is
    // written, and no later press converts.
    void stopDuringAPress_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("fade down") << "fade" << QStringList{"fade 850/80", "fade 1000/80"};
        QTest::newRow("read") << "read" << QStringList{"fade 850/80", "read", "fade 1000/80"};
        QTest::newRow("queued while converting")
            << "queued" << QStringList{"fade 850/80", "read", "fade 1000/80"};
    }
    void stopDuringAPress() {
        QFETCH(QString, when);
        QFETCH(QStringList, expected);
        Hotkey::activate();
        clipboard.text = u8(U"e\u0301");
        if (when == "fade")
            display.whileFading = [] { Hotkey::stop(); };
        else if (when == "read")
            clipboard.whileReading = [] { Hotkey::stop(); };
        else // arrives from the event loop (D-Bus, a signal) after the read
            clipboard.whileReading = [] {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [] { Hotkey::stop(); }, Qt::QueuedConnection);
            };
        events.clear();
        hotkeys.press();
        QCOMPARE(events, expected);
        QCOMPARE(clipboard.text, u8(U"e\u0301"));
        display.whileFading = {};
        clipboard.whileReading = {};
        events.clear();
        hotkeys.press();
        QCOMPARE(events, QStringList{});
    }

    void pressesDuringAnAlertAreIgnored() {
        Hotkey::activate();
        clipboard.text = u8(U"q\u0301");
        alerts.whileOpen = [this] { hotkeys.press(); };
        events.clear();
        hotkeys.press();
        QCOMPARE(events, (QStringList{"fade 850/80", "read", "front", "alert", "fade 1000/80"}));
    }

    // The tray's tooltip follows each registration: the combination, and whether it was taken.
    void registrationIsAnnounced() {
        QStringList heard;
        Hotkey::setRegistrationListener([&heard](const std::string& combination, bool ok) {
            heard << QString::fromStdString(combination) + (ok ? " registered" : " refused");
        });
        Hotkey::activate();
        hotkeys.refuse = "Another program already uses it.";
        settings.Modifiers = {"shift", "control"};
        settings.FKey = "F5";
        Hotkey::activate();
        Hotkey::setRegistrationListener(nullptr);
        QCOMPARE(heard, (QStringList{"Super+F14 registered", "Ctrl+Shift+F5 refused"}));
    }

    // A press during a cycle (the fades run nested event loops) is remembered, however many
    // come, and runs once the cycle ends: here the user copies a new text while the display
    // comes back and presses twice, and a `--convert` comes too; it hears of the second
    // cycle, not the first.
    void pressesDuringACycleRunOnceAfterIt() {
        Hotkey::activate();
        clipboard.text = u8(U"e\u0301");
        display.whileFading = [this] {
            if (++fades == 2) {
                clipboard.text = u8(U"A\u030A");
                hotkeys.press();
                hotkeys.press();
                Hotkey::press(Hotkey::kConversionHotkeyID, [](const Hotkey::Result& r) {
                    events << QString("result %1").arg(r.outcome == Hotkey::Outcome::Converted);
                });
            }
        };
        events.clear();
        hotkeys.press();
        const QStringList cycle{"fade 850/80", "read", "write", "fade 1000/80"};
        QCOMPARE(events, cycle + cycle + QStringList{"result 1"});
        QCOMPARE(clipboard.text, u8(U"\u00C5"));
    }

    // The alert answers the presses made while it is open and a press remembered before it.
    void theAlertAnswersARememberedPress() {
        Hotkey::activate();
        clipboard.text = u8(U"q\u0301");
        display.whileFading = [this] {
            if (++fades == 1)
                hotkeys.press();
        };
        alerts.whileOpen = [this] { hotkeys.press(); };
        events.clear();
        hotkeys.press();
        QCOMPARE(events, (QStringList{"fade 850/80", "read", "front", "alert", "fade 1000/80"}));
        // The next press is a new one.
        clipboard.text = u8(U"e\u0301");
        hotkeys.press();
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
        QCOMPARE(notifications.shown, shown.isEmpty() ? QStringList() : QStringList{shown});
        // After the display is back.
        if (!shown.isEmpty())
            QCOMPARE(events.last(), QString("notify"));
    }

    // Where no fade can show, one sign of the conversion: the notification when it is asked
    // for and something shows it, else the short sign of our own.
    void oneSignWhereNoFadeShows_data() {
        QTest::addColumn<bool>("notify");
        QTest::addColumn<bool>("daemon");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("notification") << true << true << QStringList{"read", "write", "notify"};
        QTest::newRow("no daemon") << true << false << QStringList{"read", "write", "sign"};
        QTest::newRow("not asked for") << false << true << QStringList{"read", "write", "sign"};
    }
    void oneSignWhereNoFadeShows() {
        QFETCH(bool, notify);
        QFETCH(bool, daemon);
        QFETCH(QStringList, expected);
        settings.NotifyAfterConversion = notify;
        notifications.daemon = daemon;
        display.fades = false;
        clipboard.text = u8(U"e\u0301");
        Hotkey::press(Hotkey::kConversionHotkeyID);
        QCOMPARE(events, expected);
    }

    // What a request to convert (`tovalin-dove --convert`) hears, and when.
    void pressOutcomes_data() {
        QTest::addColumn<std::string>("input");
        QTest::addColumn<bool>("fadeShows");
        // "unreachable" (the clipboard's own error on reading), "unreadable" (text that is not
        // what it claims), "timed out", "write" or empty
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message"); // a part of it
        using O = Hotkey::Outcome;
        QTest::newRow("converted between the fades")
            << u8(U"e\u0301") << true << ""
            << QStringList{"fade 850/80", "read", "write", "fade 1000/80", "result"}
            << int(O::Converted) << "";
        QTest::newRow("no fade to show: converted at once, then the sign")
            << u8(U"e\u0301") << false << "" << QStringList{"read", "write", "sign", "result"}
            << int(O::Converted) << "";
        QTest::newRow("the alert is reported before it waits")
            << u8(U"q\u0301") << false << "" << QStringList{"read", "result", "front", "alert"}
            << int(O::AlertShown) << "left as it was";
        QTest::newRow("no text: nothing done, no sign")
            << std::string() << false << "" << QStringList{"read", "result"}
            << int(O::NothingToConvert) << "holds no text";
        QTest::newRow("unreachable")
            << u8(U"e\u0301") << true << "unreachable"
            << QStringList{"fade 850/80", "read", "restore", "error", "result"}
            << int(O::ClipboardUnreadable) << "could not be read: gone";
        QTest::newRow("unreadable text")
            << u8(U"e\u0301") << true << "unreadable"
            << QStringList{"fade 850/80", "read", "error", "result", "fade 1000/80"}
            << int(O::ClipboardUnreadable) << "UTF-8";
        QTest::newRow("timed out")
            << u8(U"e\u0301") << false << "timed out" << QStringList{"read", "error", "result"}
            << int(O::ClipboardUnreadable) << "4 seconds";
        QTest::newRow("unwritable")
            << u8(U"e\u0301") << false << "write"
            << QStringList{"read", "write", "restore", "error", "result"}
            << int(O::ClipboardUnwritable) << "could not be written: refused";
    }
    void pressOutcomes() {
        QFETCH(std::string, input);
        QFETCH(bool, fadeShows);
        QFETCH(QString, failure);
        QFETCH(QStringList, expected);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        clipboard.text = input;
        display.fades = fadeShows;
        if (failure == "unreachable")
            clipboard.unreachable = "The clipboard could not be read: gone.";
        if (failure == "unreadable")
            clipboard.failure = Platform::ClipboardText::Status::Unreadable;
        if (failure == "timed out")
            clipboard.failure = Platform::ClipboardText::Status::TimedOut;
        if (failure == "write")
            clipboard.unwritable = "The clipboard could not be written: refused.";
        std::vector<Hotkey::Result> results;
        Hotkey::press(Hotkey::kConversionHotkeyID, [&results](const Hotkey::Result& r) {
            events << "result";
            results.push_back(r);
        });
        QCOMPARE(events, expected);
        QCOMPARE(results.size(), std::size_t{1});
        QCOMPARE(int(results[0].outcome), outcome);
        QVERIFY2(QString::fromStdString(results[0].message).contains(message),
                 results[0].message.c_str());
        if (!failure.isEmpty()) // the error alert says the same
            QCOMPARE(alerts.error, results[0].message);
    }

    // A request while the alert is open is answered by the alert, at once.
    void aRequestDuringAnAlertIsAnsweredAtOnce() {
        clipboard.text = u8(U"q\u0301");
        QStringList answers;
        alerts.whileOpen = [&answers] {
            Hotkey::press(Hotkey::kConversionHotkeyID, [&answers](const Hotkey::Result& r) {
                answers << QString("during: %1").arg(r.outcome == Hotkey::Outcome::AlertShown);
            });
        };
        Hotkey::press(Hotkey::kConversionHotkeyID, [&answers](const Hotkey::Result& r) {
            answers << QString("first: %1").arg(r.outcome == Hotkey::Outcome::AlertShown);
        });
        QCOMPARE(answers, (QStringList{"first: 1", "during: 1"}));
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
        const QString combiningLine = QString::fromUtf8("\u2022 Combining Character detected.");
        const QString emojiLine = QString::fromUtf8("\u2022 Emoji Modifier detected.");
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
            << combiningLine + "\n" + emojiLine << 1;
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
};

QTEST_GUILESS_MAIN(HotkeyTest)
#include "test_hotkey.moc"
