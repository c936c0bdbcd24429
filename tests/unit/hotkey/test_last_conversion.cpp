// Undoing the last conversion over fake platform services: what an undo puts back, when it
// refuses (nothing converted, another copy since, told by the platform or found at undo time),
// what it tells the user, and how it waits for a conversion under way.

#include "hotkey/ConversionCycle.h"
#include "hotkey/Hotkey.h"
#include "hotkey/LastConversion.h"
#include "hotkey/OutcomeReporter.h"
#include "tests/fakes/FakePlatform.h"

#include <QCoreApplication>
#include <QTest>
#include <memory>

namespace {

using O = Hotkey::Outcome;
using State = Hotkey::ConversionCycle::State;

std::string u8(const char32_t* s) {
    return QString::fromUcs4(s).toStdString();
}

const std::string kDecomposed = u8(U"Cafe\u0301 \u212B");
const std::string kComposed = u8(U"Caf\u00E9 \u212B");
const std::string kNewer = "copied later";
const std::string kNewerDecomposed = u8(U"A\u030A copied later");

} // namespace

Q_DECLARE_METATYPE(QList<Hotkey::Outcome>)

class UndoTest : public QObject {
    Q_OBJECT
    LiveSettings settings;
    QStringList events;
    Fakes::Clipboard clipboard;
    Fakes::Alerts alerts;
    Fakes::Display display;
    Fakes::Feedback feedback;
    Fakes::Notifications notifications;
    std::unique_ptr<Hotkey::LastConversion> last;
    std::unique_ptr<Hotkey::OutcomeReporter> reporter;
    std::unique_ptr<Hotkey::ConversionCycle> cycle;
    QList<Hotkey::Result> undos; // the answers to the undos, in order

    void settle() {
        for (int turn = 0; turn < 100 && cycle->state() == State::Writing; ++turn)
            QCoreApplication::processEvents();
    }
    void undo() {
        cycle->undo([this](const Hotkey::Result& r) { undos << r; });
    }

private slots:
    void init() {
        events.clear();
        undos.clear();
        settings = {true, true, "F14", {"command"}};
        clipboard = {};
        alerts = {};
        display = {};
        feedback.sign.clear();
        display.fades = false;
        clipboard.log = alerts.log = display.log = feedback.log = &events;
        notifications.daemon = false;
        last = std::make_unique<Hotkey::LastConversion>(clipboard);
        reporter = std::make_unique<Hotkey::OutcomeReporter>(
            Hotkey::OutcomeReporter::Services{&settings, &alerts, &notifications, &feedback});
        cycle = std::make_unique<Hotkey::ConversionCycle>(
            Hotkey::ConversionCycle::Services{&settings, &clipboard, &alerts, &display, last.get()},
            *reporter);
    }
    void cleanup() {
        cycle.reset();
        reporter.reset();
        last.reset();
    }

    // Each row runs its steps in order: "convert" (a press, with `input` on the clipboard for
    // the first one), "convert anyway" (a press whose caution alert is answered with Convert
    // Anyway), "copy told" / "copy silent" (another application copies kNewer, and the platform
    // says so or not), "copy decomposed" (kNewerDecomposed, told), "refuse writes" / "take writes",
    // "undo".
    void undoSteps_data() {
        QTest::addColumn<std::string>("input");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<O>>("outcomes"); // of the undos, in order
        QTest::addColumn<std::string>("clipboardAfter");
        QTest::addColumn<bool>("canUndoAfter");
        QTest::newRow("undo puts the text read back, byte for byte")
            << kDecomposed << QStringList{"convert", "undo"} << QList<O>{O::Undone} << kDecomposed
            << false;
        QTest::newRow("an undo is not undone in turn")
            << kDecomposed << QStringList{"convert", "undo", "undo"}
            << QList<O>{O::Undone, O::NothingToUndo} << kDecomposed << false;
        QTest::newRow("nothing converted yet")
            << kDecomposed << QStringList{"undo"} << QList<O>{O::NothingToUndo} << kDecomposed
            << false;
        QTest::newRow("a conversion that changed nothing is not remembered")
            << kComposed << QStringList{"convert", "undo"} << QList<O>{O::NothingToUndo}
            << kComposed << false;
        QTest::newRow("converting the result again keeps the first conversion to undo")
            << kDecomposed << QStringList{"convert", "convert", "undo"} << QList<O>{O::Undone}
            << kDecomposed << false;
        QTest::newRow("a later copy the platform tells of: the text is let go")
            << kDecomposed << QStringList{"convert", "copy told", "undo", "undo"}
            << QList<O>{O::ClipboardChanged, O::ClipboardChanged} << kNewer << false;
        QTest::newRow("a later copy found at undo time")
            << kDecomposed << QStringList{"convert", "copy silent", "undo"}
            << QList<O>{O::ClipboardChanged} << kNewer << false;
        QTest::newRow("a refused write keeps the text for the next undo")
            << kDecomposed << QStringList{"convert", "refuse writes", "undo", "take writes", "undo"}
            << QList<O>{O::ClipboardUnwritable, O::Undone} << kDecomposed << false;
        QTest::newRow("Convert Anyway is undone like any conversion")
            << u8(U"e\u0301q\u0301") << QStringList{"convert anyway", "undo"} << QList<O>{O::Undone}
            << u8(U"e\u0301q\u0301") << false;
        QTest::newRow("a new conversion after a later copy is the one undone")
            << kDecomposed << QStringList{"convert", "copy decomposed", "convert", "undo"}
            << QList<O>{O::Undone} << kNewerDecomposed << false;
        QTest::newRow("a later copy that a conversion left as it was stays")
            << kDecomposed << QStringList{"convert", "copy told", "convert", "undo"}
            << QList<O>{O::ClipboardChanged} << kNewer << false;
        QTest::newRow("a conversion stays undoable until undone")
            << kDecomposed << QStringList{"convert"} << QList<O>{} << kComposed << true;
    }
    void undoSteps() {
        QFETCH(std::string, input);
        QFETCH(QStringList, steps);
        QFETCH(QList<O>, outcomes);
        QFETCH(std::string, clipboardAfter);
        QFETCH(bool, canUndoAfter);
        clipboard.text = input;
        for (const QString& step : steps) {
            if (step == "convert" || step == "convert anyway") {
                cycle->press(Hotkey::kConversionHotkeyID);
                settle();
                if (step == "convert anyway")
                    alerts.convertAnyway();
                QCOMPARE(cycle->state(), State::Idle);
            } else if (step == "copy told" || step == "copy silent") {
                clipboard.copiedElsewhere(kNewer, step == "copy told");
            } else if (step == "copy decomposed") {
                clipboard.copiedElsewhere(kNewerDecomposed, true);
            } else if (step == "refuse writes") {
                clipboard.unwritable = "The clipboard could not be written: refused.";
            } else if (step == "take writes") {
                clipboard.unwritable.clear();
            } else if (step == "undo") {
                undo();
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
        }
        QList<O> answered;
        for (const Hotkey::Result& r : undos)
            answered << r.outcome;
        QCOMPARE(answered, outcomes);
        QCOMPARE(QString::fromStdString(clipboard.text), QString::fromStdString(clipboardAfter));
        QCOMPARE(cycle->canUndo(), canUndoAfter);
    }

    // What the user is told: the sign for an undo and for nothing to undo, the error alert
    // with its reason for a clipboard that changed since; the answer carries the same line.
    void whatTheUserIsTold_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("error");
        QTest::newRow("undone") << QStringList{"convert"} << "Conversion undone"
                                << "";
        QTest::newRow("nothing to undo") << QStringList{} << "Nothing to undo"
                                         << "";
        QTest::newRow("changed since")
            << QStringList{"convert", "copy"} << ""
            << "The clipboard has changed since the last conversion; nothing was undone.";
    }
    void whatTheUserIsTold() {
        QFETCH(QStringList, steps);
        QFETCH(QString, sign);
        QFETCH(QString, error);
        clipboard.text = kDecomposed;
        for (const QString& step : steps) {
            if (step == "convert") {
                cycle->press(Hotkey::kConversionHotkeyID);
                settle();
            } else {
                clipboard.copiedElsewhere(kNewer, true);
            }
        }
        feedback.sign.clear();
        undo();
        QCOMPARE(undos.size(), 1);
        QVERIFY2(QString::fromStdString(feedback.sign).startsWith(sign), feedback.sign.c_str());
        QCOMPARE(QString::fromStdString(alerts.error), error);
        if (!error.isEmpty())
            QCOMPARE(QString::fromStdString(undos[0].message), error);
    }

    // An undo asked for while a conversion is under way waits for it, and then undoes it.
    void undoDuringAConversionWaitsForIt() {
        display.fades = true;
        display.holdFades = true;
        clipboard.text = kDecomposed;
        cycle->press(Hotkey::kConversionHotkeyID);
        QCOMPARE(cycle->state(), State::FadingDown);
        undo();
        QVERIFY(undos.isEmpty());
        display.endFade(); // down
        settle();
        QCOMPARE(clipboard.text, kComposed);
        QVERIFY(undos.isEmpty());
        display.endFade(); // up
        QCOMPARE(cycle->state(), State::Idle);
        QCOMPARE(undos.size(), 1);
        QCOMPARE(undos[0].outcome, O::Undone);
        QCOMPARE(clipboard.text, kDecomposed);
    }

    // A quit answers an undo still waiting for the conversion, which writes nothing.
    void quitAnswersAWaitingUndo() {
        display.fades = true;
        display.holdFades = true;
        clipboard.text = kDecomposed;
        cycle->press(Hotkey::kConversionHotkeyID);
        undo();
        cycle->stop();
        QCOMPARE(undos.size(), 1);
        QCOMPARE(undos[0].outcome, O::Quitting);
        QCOMPARE(clipboard.text, kDecomposed);
    }

    // A press while the undo reads the clipboard runs once the undo has written.
    void pressDuringAnUndoRunsAfterIt() {
        clipboard.text = kDecomposed;
        cycle->press(Hotkey::kConversionHotkeyID);
        settle();
        events.clear();
        bool pressed = false;
        clipboard.whileReading = [this, &pressed] {
            if (!std::exchange(pressed, true))
                cycle->press(Hotkey::kConversionHotkeyID);
        };
        undo();
        settle();
        QCOMPARE(undos.size(), 1);
        QCOMPARE(undos[0].outcome, O::Undone);
        QCOMPARE(events.mid(0, 4), (QStringList{"read", "write", "sign", "read"}));
        QCOMPARE(clipboard.text, kComposed); // the press converted the text put back
    }
};

QTEST_GUILESS_MAIN(UndoTest)
#include "test_last_conversion.moc"
