// Edit's Cut, Copy, Paste and Delete against the focused control: enabled only when it can do
// what they say, and doing it when chosen; nothing for controls that hold no text.

#include "tests/unit/WaitFor.h"
#include "ui/menus/EditItems.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/MenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Each test builds a window carrying the embedded main menu bar and reads the Edit items found by
// name.
class EditItemsTest : public QObject {
    Q_OBJECT

    // "EditCut EditCopy" for the items enabled now, in the menu's order.
    static QString enabled() {
        // The names are checked in the menu's order, so the expected strings must list enabled
        // items in that same order, separated by single spaces.
        QStringList on;
        for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear"})
            if (menuItem(QLatin1String(name))->isEnabled())
                on << QLatin1String(name);
        return on.join(QLatin1Char(' '));
    }

private slots:
    // The control column picks a line edit (normal, password or read-only), a plain text area, or
    // a check box. The expected column lists the items that must be enabled.
    void states_data() {
        QTest::addColumn<QString>("control"); // line, password, read-only, plain, check box
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::newRow("field, nothing selected, empty clipboard") << "line" << false << ""
                                                                  << "";
        QTest::newRow("field, nothing selected, text to paste") << "line" << false << "x"
                                                                << "EditPaste";
        QTest::newRow("field, text selected") << "line" << true << ""
                                              << "EditCut EditCopy EditClear";
        // A password field lets nothing leave it, so Cut and Copy stay off even with a selection,
        // while Paste and Delete still work.
        QTest::newRow("password field: nothing leaves it") << "password" << true << "x"
                                                           << "EditPaste EditClear";
        // Read-only allows only Copy, even with a selection and text on the clipboard.
        QTest::newRow("read-only field: copy only") << "read-only" << true << "x"
                                                    << "EditCopy";
        QTest::newRow("text area, text selected") << "plain" << true << "x"
                                                  << "EditCut EditCopy EditPaste EditClear";
        // A check box holds no text, so every item is disabled despite the clipboard text.
        QTest::newRow("check box: no text") << "check box" << false << "x"
                                            << "";
    }
    // Setting up the control, the clipboard and the focus comes first, because emitting
    // aboutToShow by hand makes the Edit menu recompute its items at once. The states are read
    // straight after that emission.
    void states() {
        QFETCH(QString, control);
        QFETCH(bool, select);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        embedMainMenuBar(&window);
        QWidget* focus = nullptr;
        if (control == "plain") {
            auto* text = new QPlainTextEdit(QStringLiteral("some text"));
            if (select)
                text->selectAll();
            focus = text;
        } else if (control == "check box") {
            focus = new QCheckBox(QStringLiteral("box"));
        } else {
            auto* line = new QLineEdit(QStringLiteral("some text"));
            line->setEchoMode(control == "password" ? QLineEdit::Password : QLineEdit::Normal);
            line->setReadOnly(control == "read-only");
            if (select)
                line->selectAll();
            focus = line;
        }
        layout->addWidget(focus);
        // The empty-clipboard rows set an empty text, which must leave Paste disabled.
        QGuiApplication::clipboard()->setText(clipboard);
        window.show();
        window.activateWindow();
        focus->setFocus();
        // WAIT_COMPARE gives window activation time to move focus into the control before the
        // items are judged.
        WAIT_COMPARE(QApplication::focusWidget(), focus);
        // Calling the signal emits it, just as opening the menu would.
        menuItem(QStringLiteral("EditMenu"))->menu()->aboutToShow();
        QCOMPARE(enabled(), expected);
    }

    // Chosen, they act on the focused field; one that cannot act does nothing.
    void actions() {
        // Each step uses chooseMenuItem's result as well as the field's text, so both whether an
        // item acted and what it did are checked.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* line = new QLineEdit(QStringLiteral("abc"));
        layout->addWidget(line);
        embedMainMenuBar(&window);
        window.show();
        window.activateWindow();
        line->setFocus();
        WAIT_COMPARE(QApplication::focusWidget(), line);
        // Clearing the clipboard keeps stale text out of the copy and paste checks.
        QGuiApplication::clipboard()->clear();
        QVERIFY(!chooseMenuItem(menuItem(QStringLiteral("EditCopy")))); // nothing selected
        // Selecting one character from position 1 of "abc" selects "b".
        line->setSelection(1, 1);                                       // "b"
        QVERIFY(chooseMenuItem(menuItem(QStringLiteral("EditCut"))));
        QCOMPARE(line->text(), QString("ac"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("b"));
        // Position 2 is the end of "ac", so the pasted "b" gives "acb".
        line->setCursorPosition(2);
        QVERIFY(chooseMenuItem(menuItem(QStringLiteral("EditPaste"))));
        QCOMPARE(line->text(), QString("acb"));
        // Selecting the first character of "acb" and choosing Delete gives "cb".
        line->setSelection(0, 1);
        QVERIFY(chooseMenuItem(menuItem(QStringLiteral("EditClear"))));
        QCOMPARE(line->text(), QString("cb"));
    }
};

// QTEST_MAIN builds the application object that the widgets and the clipboard need.
QTEST_MAIN(EditItemsTest)
#include "test_edit_items.moc"
