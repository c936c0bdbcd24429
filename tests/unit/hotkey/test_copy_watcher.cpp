// Compose Every Copy over fake platform services: which offers it takes, the quiet time, the
// program's own writes, and how a composed copy goes through the conversion cycle beside the
// hot key.

#include "hotkey/ConversionCycle.h"
#include "hotkey/CopyWatcher.h"
#include "hotkey/Hotkey.h"
#include "hotkey/OutcomeReporter.h"
#include "prefs/LiveSettings.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/unit/WaitFor.h"

#include <QCoreApplication>
#include <QTest>
#include <memory>

namespace {

// One log shared by all the fakes, which init points at it, so the order of calls across services
// can be compared as a single list.
QStringList events; // what the fakes saw, in order

using State = Hotkey::ConversionCycle::State;

// Turns a UTF-32 literal into a UTF-8 std::string for the fakes' text.
std::string u8(const char32_t* s) {
    return QString::fromUcs4(s).toStdString();
}

// Converts the offered types into the std::vector<std::string> that offersOnlyPlainText and the
// fake watch take.
std::vector<std::string> names(const QStringList& list) {
    std::vector<std::string> result;
    for (const QString& name : list)
        result.push_back(name.toStdString());
    return result;
}

// Typical offers of plain-text copies; the rows add other types to them to show what turns a copy
// away.
const QStringList kXclip{"TARGETS", "UTF8_STRING"};
const QStringList kWlCopy{"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING",
                          "TEXT"};
// What a GTK text field offers for a plain copy.
const QStringList kGtk{"TIMESTAMP",    "TARGETS",     "MULTIPLE",
                       "SAVE_TARGETS", "UTF8_STRING", "COMPOUND_TEXT",
                       "TEXT",         "STRING",      "text/plain;charset=utf-8",
                       "text/plain"};
// The type that carries a password manager's hint; what the watch reads for it decides whether the
// copy is secret.
const QString kHint = "x-kde-passwordManagerHint";

} // namespace

// The fakes live for the whole test object, while the reporter, the cycle and the watcher are
// rebuilt over them in init before each test.
class CopyWatcherTest : public QObject {
    Q_OBJECT
    LiveSettings settings;
    Fakes::Clipboard clipboard;
    Fakes::Alerts alerts;
    Fakes::Display display;
    Fakes::Feedback feedback;
    Fakes::Notifications notifications;
    Fakes::ClipboardWatch watch;
    std::unique_ptr<Hotkey::OutcomeReporter> reporter;
    // The cycle is given the reporter by reference, and the watcher gets a plain pointer to the
    // cycle, so they are built in that order and destroyed the other way round.
    std::unique_ptr<Hotkey::ConversionCycle> cycle;
    std::unique_ptr<Hotkey::CopyWatcher> watcher;

    // Until the copy waiting has been looked at and the cycle has ended.
    void settle() {
        // Waits at most QTest::qWaitFor's default time for the watch to be asked for types and the
        // cycle to go idle. Twenty more turns of the event loop then let any late events reach the
        // log before it is compared.
        WAIT_VERIFY(events.contains("types") && cycle->state() == State::Idle);
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    }

private slots:
    void init() {
        events.clear();
        settings = {true, true, "F14", {"command"}};
        // Every test starts with Compose Every Copy on; the copies rows switch it off in one case.
        settings.IsComposingEveryCopy = true;
        clipboard = {};
        alerts = {};
        display = {};
        notifications = {};
        feedback.sign.clear();
        watch = {};
        // Every fake writes to the same list, so the order of calls holds across services.
        clipboard.log = alerts.log = display.log = feedback.log = notifications.log = watch.log =
            &events;
        reporter = std::make_unique<Hotkey::OutcomeReporter>(
            Hotkey::OutcomeReporter::Services{&settings, &alerts, &notifications, &feedback});
        cycle = std::make_unique<Hotkey::ConversionCycle>(
            Hotkey::ConversionCycle::Services{&settings, &clipboard, &alerts, &display}, *reporter);
        // An empty reason means nothing prevents watching; 5 ms is the quiet time a copy has to
        // wait.
        watcher = std::make_unique<Hotkey::CopyWatcher>(
            Hotkey::CopyWatcher::Services{&settings, &watch, cycle.get()}, std::string(),
            std::chrono::milliseconds(5));
        // The events of the first follow are cleared away, so the tests see only what comes after
        // it.
        watcher->follow();
        events.clear();
    }
    // Destroys the watcher before the cycle and the cycle before the reporter, since each holds a
    // pointer or reference to the next.
    void cleanup() {
        watcher.reset();
        cycle.reset();
        reporter.reset();
    }

    // A copy is taken only when it offers plain text and nothing but bookkeeping types beside it.
    // The charset is matched without regard to case, and a password manager's hint does not stop
    // it. Rich text, images, files, bookkeeping alone and an empty list are all refused.
    void plainTextOffers_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<bool>("taken");
        QTest::newRow("xclip") << kXclip << true;
        QTest::newRow("wl-copy") << kWlCopy << true;
        QTest::newRow("a GTK text field") << kGtk << true;
        QTest::newRow("charset in capitals") << QStringList{"text/plain;charset=UTF-8"} << true;
        QTest::newRow("a password manager's hint") << (kWlCopy + QStringList{kHint}) << true;
        QTest::newRow("rich text beside") << (kGtk + QStringList{"text/html"}) << false;
        QTest::newRow("rich text format") << (kXclip + QStringList{"text/rtf"}) << false;
        QTest::newRow("an image") << QStringList{"TARGETS", "image/png"} << false;
        QTest::newRow("files") << (kWlCopy + QStringList{"text/uri-list"}) << false;
        QTest::newRow("a file manager's copy")
            << (kXclip + QStringList{"x-special/gnome-copied-files"}) << false;
        QTest::newRow("bookkeeping alone") << QStringList{"TARGETS", "TIMESTAMP"} << false;
        QTest::newRow("nothing") << QStringList{} << false;
    }
    void plainTextOffers() {
        QFETCH(QStringList, types);
        QFETCH(bool, taken);
        QCOMPARE(Hotkey::offersOnlyPlainText(names(types)), taken);
    }

    // Only the word secret, alone or followed by a line end, marks a copy as secret; an empty
    // hint, another word, or secret inside a longer text do not.
    void secretHints_data() {
        QTest::addColumn<QByteArray>("hint");
        QTest::addColumn<bool>("secret");
        QTest::newRow("secret") << QByteArray("secret") << true;
        QTest::newRow("secret and a line end") << QByteArray("secret\n") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("another word") << QByteArray("public") << false;
        QTest::newRow("secret within") << QByteArray("not secret") << false;
    }
    void secretHints() {
        QFETCH(QByteArray, hint);
        QFETCH(bool, secret);
        QCOMPARE(Hotkey::marksSecret(hint.toStdString()), secret);
    }

    // Each copy, as the watch reports it, and what the program does with it: the events of
    // the fakes, the clipboard's text after it, and the sign.
    void copies_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("hint"); // a null string: no hint offered
        QTest::addColumn<bool>("ownWrite");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("sign");
        const QString decomposed = QString::fromUcs4(U"Cafe\u0301");
        const QString composed = QString::fromUcs4(U"Caf\u00E9");
        const QString leftover = QString::fromUcs4(U"q\u0301");
        // The events of a copy that is composed: the types are looked at, the text is read,
        // written back and signed.
        const QStringList taken{"types", "read", "write", "sign"};
        QTest::newRow("decomposed") << decomposed << kXclip << QString() << false << true << taken
                                    << composed << "Converted to NFC";
        QTest::newRow("decomposed, from wl-copy")
            << decomposed << kWlCopy << QString() << false << true << taken << composed
            << "Converted to NFC";
        // Text that is already NFC is read but never written, and no sign is shown.
        QTest::newRow("already NFC: nothing written")
            << composed << kXclip << QString() << false << true << QStringList{"types", "read"}
            << composed << "";
        QTest::newRow("rich text") << decomposed << (kGtk + QStringList{"text/html"}) << QString()
                                   << false << true << QStringList{"types"} << decomposed << "";
        QTest::newRow("an image beside")
            << decomposed << (kXclip + QStringList{"image/png"}) << QString() << false << true
            << QStringList{"types"} << decomposed << "";
        // A secret hint ends the work once the hint has been read: the text itself is never read.
        QTest::newRow("a secret") << decomposed << (kWlCopy + QStringList{kHint}) << "secret"
                                  << false << true << QStringList{"types", "hint"} << decomposed
                                  << "";
        QTest::newRow("a hint that is no secret")
            << decomposed << (kWlCopy + QStringList{kHint}) << "public" << false << true
            << QStringList{"types", "hint", "read", "write", "sign"} << composed
            << "Converted to NFC";
        // The program's own write leaves no event at all, not even a look at the types.
        QTest::newRow("the program's own write") << decomposed << kXclip << QString() << true
                                                 << true << QStringList{} << decomposed << "";
        // Following with the setting off only stops the watch; the copy is never looked at.
        QTest::newRow("switched off") << decomposed << kXclip << QString() << false << false
                                      << QStringList{"unwatch"} << decomposed << "";
        QTest::newRow("a warning: left, no alert")
            << leftover << kXclip << QString() << false << true
            << QStringList{"types", "read", "sign"} << leftover
            << "Copy left as it is: it would still hold combining marks";
    }
    // Loads the fakes with the row's copy, lets follow take up the setting, then has the watch
    // report one copy.
    void copies() {
        QFETCH(QString, text);
        QFETCH(QStringList, types);
        QFETCH(QString, hint);
        QFETCH(bool, ownWrite);
        QFETCH(bool, on);
        QFETCH(QStringList, expected);
        QFETCH(QString, after);
        QFETCH(QString, sign);
        clipboard.text = text.toStdString();
        watch.types = names(types);
        if (!hint.isNull())
            watch.hint = hint.toStdString();
        settings.IsComposingEveryCopy = on;
        watcher->follow();
        watch.copy(ownWrite);
        // When no work is expected, settle would have nothing to wait for, so a flat 20 ms wait,
        // four times the 5 ms quiet time, gives any wrongly started work the time to show.
        if (expected.isEmpty() || expected == QStringList{"unwatch"}) {
            // Nothing may start: no wait is under way.
            QTest::qWait(20);
        } else {
            settle();
        }
        QCOMPARE(events, expected);
        QCOMPARE(QString::fromStdString(clipboard.text), after);
        QCOMPARE(QString::fromStdString(feedback.sign), sign);
        // No row may ever raise the caution alert; a warning only shows as a sign.
        QCOMPARE(alerts.message, std::string()); // never the caution alert
    }

    // Copies in quick succession are one copy: the last one, once the clipboard is quiet.
    void copiesInQuickSuccessionAreComposedOnce() {
        clipboard.text = u8(U"e\u0301");
        // Three copies within the 5 ms quiet time are composed once, and the log shows a single
        // look at the types.
        watch.copy();
        watch.copy();
        watch.copy();
        settle();
        QCOMPARE(events, (QStringList{"types", "read", "write", "sign"}));
    }

    // A copy made while the last one is looked at replaces it; only the newer is composed.
    void aCopyWhileLookingReplacesTheOneLookedAt() {
        clipboard.text = u8(U"e\u0301");
        // The second copy arrives while the first is being looked at, so the log shows two looks
        // at the types but only one read, write and sign.
        watch.whileLooking = [this] { watch.copy(); };
        watch.copy();
        WAIT_VERIFY(events.contains("sign"));
        QCOMPARE(events, (QStringList{"types", "types", "read", "write", "sign"}));
    }

    // A press of the hot key while a copy is composed is remembered, as during any cycle, and
    // runs with its fades after it.
    void aPressDuringACopyRunsAfterIt() {
        clipboard.text = u8(U"e\u0301");
        QList<Hotkey::Result> answers;
        // The hook clears itself so that only the first read presses the hot key. The press is
        // held until the copy's cycle ends, then runs with its fades around its own read and
        // write.
        clipboard.whileReading = [&] {
            clipboard.whileReading = {};
            Hotkey::press(Hotkey::kConversionHotkeyID,
                          [&answers](const Hotkey::Result& r) { answers << r; });
        };
        watch.copy();
        // answers receives a result only once the pressed cycle has ended.
        WAIT_COMPARE(answers.size(), 1);
        QCOMPARE(events, (QStringList{"types", "read", "write", "sign", "fade 850/80", "read",
                                      "write", "fade 1000/80"}));
        QCOMPARE(answers.front().outcome, Hotkey::Outcome::Converted);
    }

    // While the caution alert of a press is open, a copy is left to the user's answer.
    void noCopyIsComposedWhileACycleRuns() {
        // A mark that stays after NFC makes the press open the caution alert, and while it is open
        // composeCopy refuses to start.
        clipboard.text = u8(U"q\u0301");
        Hotkey::press(Hotkey::kConversionHotkeyID);
        WAIT_COMPARE(cycle->state(), State::AlertShown);
        QVERIFY(!cycle->composeCopy());
        events.clear();
        watch.copy();
        // The new copy's types are still looked at, but even after 20 ms nothing follows that
        // look.
        WAIT_VERIFY(events.contains("types"));
        QTest::qWait(20);
        QCOMPARE(events, QStringList{"types"});
    }

    // Where the clipboard cannot be watched, the watcher says why and never watches.
    void whereItCannotWatch_data() {
        QTest::addColumn<bool>("hasWatch");
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<QString>("why");
        QTest::newRow("no watch") << false << QString() << "no data control";
        QTest::newRow("the watch refuses") << true << "no XFixes"
                                           << "no XFixes";
    }
    void whereItCannotWatch() {
        QFETCH(bool, hasWatch);
        QFETCH(QString, refuse);
        QFETCH(QString, why);
        // The watcher is rebuilt for each row, either with no watch at all and the reason "no data
        // control", or with the fake watch set to refuse for the reason it gives.
        watcher.reset();
        watch.refuse = refuse.toStdString();
        watcher = std::make_unique<Hotkey::CopyWatcher>(
            Hotkey::CopyWatcher::Services{&settings, hasWatch ? &watch : nullptr, cycle.get()},
            hasWatch ? std::string() : "no data control");
        watcher->follow();
        QVERIFY(!watcher->watching());
        QCOMPARE(QString::fromStdString(Hotkey::composeEveryCopyUnavailable()), why);
    }
};

QTEST_GUILESS_MAIN(CopyWatcherTest)
#include "test_copy_watcher.moc"
