// The selector-bound items: the enabling rules over receivers found along the responder
// chain, Event_Action and its hooks, the standard window actions, and validation at the
// moment a shortcut is pressed.

#include "tests/unit/WaitFor.h"
#include "ui/menus/CocoaMenu.h"

#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QUndoStack>
#include <memory>

using namespace CocoaMenu;

namespace {

// The receivers: each class adds what it implements; the counters and answers are shared.
class Receiver : public QWidget {
    Q_OBJECT
public:
    // The child is given a focus policy so that it can hold the keyboard focus that activate()
    // moves into it.
    Receiver() {
        focus = new QWidget(this); // a plain child: the chain climbs from it to us
        focus->setFocusPolicy(Qt::StrongFocus);
    }
    QWidget* focus;
    // Counts calls to testAction, undo and redo, so every path that delivers an action to this
    // receiver shows up here.
    int performed = 0;
    // The argument of the last testAction call. eventAction checks that it is the item itself.
    QAction* sender = nullptr;
    // What validateMenuItem and validateUserInterfaceItem return. Only the subclasses that declare
    // them read these.
    bool menuAnswer = false;
    bool uiAnswer = false;
    // How often each validator ran. The enabling rows use these counts to tell a validator that
    // was never asked from one that answered no.
    int menuAsked = 0;
    int uiAsked = 0;
    // What undoManager returns. It stays null for the "none" rows, which models a receiver whose
    // undo manager is null.
    QUndoStack* stack = nullptr;
};

// The selector "testAction:" reaches testAction here. Q_INVOKABLE puts these methods in the
// meta-object, where a lookup by name can find them; a bare Receiver has none of them, so items
// bound to them stay disabled.
class Performer : public Receiver {
    Q_OBJECT
public:
    Q_INVOKABLE void testAction(QAction* item) {
        ++performed;
        sender = item;
    }
    // Implementing redo alone is not enough: the "redo, no undo manager method" row keeps the item
    // disabled for a Performer.
    Q_INVOKABLE void undo() { ++performed; }
    Q_INVOKABLE void redo() { ++performed; }
};

// Adds the menu validator. With it alone, its answer decides whether an item that has a performer
// is enabled.
class MenuValidated : public Performer {
    Q_OBJECT
public:
    Q_INVOKABLE bool validateMenuItem(QAction*) {
        ++menuAsked;
        return menuAnswer;
    }
};

// With both validators, each is asked once and either yes enables the item.
class BothValidated : public MenuValidated {
    Q_OBJECT
public:
    Q_INVOKABLE bool validateUserInterfaceItem(QAction*) {
        ++uiAsked;
        return uiAnswer;
    }
};

// Builds on MenuValidated, so undo and redo rows also see the menu validator being asked once.
class Undoable : public MenuValidated {
    Q_OBJECT
public:
    Q_INVOKABLE QUndoStack* undoManager() { return stack; }
};

// Any other kind, such as "bare", gives a plain Receiver that implements none of the methods.
std::unique_ptr<Receiver> makeReceiver(const QString& kind) {
    if (kind == "performer")
        return std::make_unique<Performer>();
    if (kind == "menu")
        return std::make_unique<MenuValidated>();
    if (kind == "both")
        return std::make_unique<BothValidated>();
    if (kind == "undoable")
        return std::make_unique<Undoable>();
    return std::make_unique<Receiver>();
}

// undo: and redo: get their own subclasses, whose rules differ from the generic selector item used
// for everything else.
std::unique_ptr<CocoaMenuItem> makeItem(const QByteArray& selector) {
    if (selector == "undo:")
        return std::make_unique<CocoaMenuItemUndo>(QStringLiteral("Undo"));
    if (selector == "redo:")
        return std::make_unique<CocoaMenuItemRedo>(QStringLiteral("Redo"));
    return std::make_unique<CocoaMenuItem>(QStringLiteral("Test"), selector);
}

// Shows `window`, makes it the active window and puts the focus in it.
bool activate(QWidget* window, QWidget* focus) {
    // Returning false lets callers fail at once through QVERIFY rather than judging a responder
    // chain rooted in another window. Focus is checked only after activation, because the
    // application's focus widget belongs to the active window.
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    focus->setFocus();
    return QApplication::focusWidget() == focus;
}

// Overrides the three hooks that Event_Action consults. CocoaTag's 7 ends up in the item's data().
// An Action returning true claims the event, so nothing is sent. A non-null Target receives the
// action instead of the responder chain.
class HookedItem : public CocoaMenuItem {
public:
    HookedItem(bool claims, QObject* target)
        : CocoaMenuItem(QStringLiteral("Hooked"), "testAction:"), claims_(claims), target_(target) {
    }

protected:
    int CocoaTag() override { return 7; }
    bool Action() override { return claims_; }
    QObject* Target() override { return target_; }

private:
    bool claims_;
    QObject* target_;
};

} // namespace

class TestCocoaMenu : public QObject {
    Q_OBJECT

private slots:
    // The stack column means: none for no undo stack, empty for a stack with nothing on it,
    // canUndo after one push, and canRedo after a push that was then undone. The asked columns
    // count validator calls.
    void enablingRules_data() {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QByteArray>("selector");
        QTest::addColumn<bool>("menuAnswer");
        QTest::addColumn<bool>("uiAnswer");
        QTest::addColumn<QString>("stack");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("menuAsked");
        QTest::addColumn<int>("uiAsked");
        // clang-format off
        QTest::newRow("no object implements it")         << "bare"      << QByteArray("testAction:") << true  << true  << "none"  << false << 0 << 0;
        QTest::newRow("implemented, no validators")      << "performer" << QByteArray("testAction:") << false << false << "none"  << true  << 0 << 0;
        QTest::newRow("the one validator says no")       << "menu"      << QByteArray("testAction:") << false << false << "none"  << false << 1 << 0;
        QTest::newRow("both asked, menu says yes")       << "both"      << QByteArray("testAction:") << true  << false << "none"  << true  << 1 << 1;
        QTest::newRow("both asked, ui says yes")         << "both"      << QByteArray("testAction:") << false << true  << "none"  << true  << 1 << 1;
        QTest::newRow("both asked, both say no")         << "both"      << QByteArray("testAction:") << false << false << "none"  << false << 1 << 1;
        // Undo follows only the validator. It is enabled here with an empty stack because the
        // validator said yes, and the stack's canUndo is never consulted.
        QTest::newRow("undo follows validators only")    << "undoable"  << QByteArray("undo:")       << true  << false << "empty" << true  << 1 << 0;
        QTest::newRow("undo, validator says no")         << "undoable"  << QByteArray("undo:")       << false << false << "canUndo" << false << 1 << 0;
        QTest::newRow("redo, no undo manager method")    << "performer" << QByteArray("redo:")       << false << false << "none"  << false << 0 << 0;
        // undoManager returns null here, so redo stays disabled even though the validator says yes
        // after being asked once.
        QTest::newRow("redo, undo manager is null")      << "undoable"  << QByteArray("redo:")       << true  << false << "none"  << false << 1 << 0;
        QTest::newRow("redo, empty undo stack")          << "undoable"  << QByteArray("redo:")       << true  << false << "empty" << false << 1 << 0;
        QTest::newRow("redo, stack can redo")            << "undoable"  << QByteArray("redo:")       << true  << false << "canRedo" << true << 1 << 0;
        // For redo the stack decides: canRedo enables the item although the validator, still asked
        // once, says no.
        QTest::newRow("redo, can redo beats validator")  << "undoable"  << QByteArray("redo:")       << false << false << "canRedo" << true << 1 << 0;
        // clang-format on
    }

    // Each row builds the receiver, puts focus in it, then builds an item and recomputes its
    // enabled state from that focus.
    void enablingRules() {
        QFETCH(QString, receiver);
        QFETCH(QByteArray, selector);
        QFETCH(bool, menuAnswer);
        QFETCH(bool, uiAnswer);
        QFETCH(QString, stack);
        QFETCH(bool, enabled);
        QFETCH(int, menuAsked);
        QFETCH(int, uiAsked);

        const std::unique_ptr<Receiver> window = makeReceiver(receiver);
        window->menuAnswer = menuAnswer;
        window->uiAnswer = uiAnswer;
        QUndoStack undo;
        // The "none" rows leave the pointer null; every other row hands out the local stack.
        if (stack != "none")
            window->stack = &undo;
        // QUndoStack::push runs the command and makes canUndo true. For canRedo, the undo that
        // follows turns it into a redo.
        if (stack == "canUndo" || stack == "canRedo")
            undo.push(new QUndoCommand(QStringLiteral("typing")));
        if (stack == "canRedo")
            undo.undo();
        QVERIFY(activate(window.get(), window->focus));

        const std::unique_ptr<CocoaMenuItem> item = makeItem(selector);
        // Starting from the opposite state proves that updateEnabled wrote the result rather than
        // leaving the item as it was.
        item->setEnabled(!enabled);
        item->updateEnabled();
        QCOMPARE(item->isEnabled(), enabled);
        QCOMPARE(window->menuAsked, menuAsked);
        QCOMPARE(window->uiAsked, uiAsked);
    }

    // The result is true only when the action was sent. A claiming Action hook or a missing
    // implementer both give false and no call.
    void eventAction_data() {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<bool>("actionHookHandles");
        QTest::addColumn<bool>("explicitTarget");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("performedByChain");
        QTest::addColumn<int>("performedByTarget");
        QTest::newRow("sent along the chain") << "performer" << false << false << true << 1 << 0;
        QTest::newRow("Action hook handles it") << "performer" << true << false << false << 0 << 0;
        QTest::newRow("nobody implements it") << "bare" << false << false << false << 0 << 0;
        QTest::newRow("sent to the Target hook's object")
            << "performer" << false << true << true << 0 << 1;
    }

    void eventAction() {
        QFETCH(QString, receiver);
        QFETCH(bool, actionHookHandles);
        QFETCH(bool, explicitTarget);
        QFETCH(bool, result);
        QFETCH(int, performedByChain);
        QFETCH(int, performedByTarget);

        const std::unique_ptr<Receiver> window = makeReceiver(receiver);
        QVERIFY(activate(window.get(), window->focus));
        // A plain local object that gets the action only when the Target hook names it.
        Performer outside; // not in the chain
        HookedItem item(actionHookHandles, explicitTarget ? &outside : nullptr);

        // data() must hold CocoaTag's 7 in every row, including the one where the Action hook
        // claims the event and nothing is sent.
        QCOMPARE(item.Event_Action(), result);
        QCOMPARE(item.data().toInt(), 7);
        QCOMPARE(window->performed, performedByChain);
        QCOMPARE(outside.performed, performedByTarget);
        // The sender is only meaningful when the chain performed the action; testAction receives
        // the item itself.
        if (performedByChain)
            QCOMPARE(window->sender, &item);
    }

    // Flags are stored as int to fit a column. The effect is one of closed, minimized, maximized
    // or normal, where normal means visible, not minimized and not maximized.
    void standardWindowActions_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("startMaximized");
        QTest::addColumn<QByteArray>("selector");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("effect");
        const int window = Qt::Window;
        const int dialog = Qt::Dialog;
        // CustomizeWindowHint drops the default decorations, so only the listed title and min/max
        // hints apply, with no close button hint.
        const int noCloseButton = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowMinMaxButtonsHint;
        const int frameless = Qt::Window | Qt::FramelessWindowHint;
        // clang-format off
        QTest::newRow("window: close")         << window << false << QByteArray("performClose:")       << true  << "closed";
        QTest::newRow("window: minimize")      << window << false << QByteArray("performMiniaturize:") << true  << "minimized";
        QTest::newRow("window: zoom")          << window << false << QByteArray("performZoom:")        << true  << "maximized";
        QTest::newRow("maximized: zoom back")  << window << true  << QByteArray("performZoom:")        << true  << "normal";
        QTest::newRow("dialog: close")         << dialog << false << QByteArray("performClose:")       << true  << "closed";
        QTest::newRow("dialog: minimize")      << dialog << false << QByteArray("performMiniaturize:") << false << "normal";
        QTest::newRow("dialog: zoom")          << dialog << false << QByteArray("performZoom:")        << false << "normal";
        // A window without a close button disables Close.
        QTest::newRow("no close button: close") << noCloseButton << false << QByteArray("performClose:") << false << "normal";
        // A frameless window disables Zoom.
        QTest::newRow("frameless: zoom")       << frameless << false << QByteArray("performZoom:")     << false << "normal";
        // clang-format on
    }

    void standardWindowActions() {
        QFETCH(int, flags);
        QFETCH(bool, startMaximized);
        QFETCH(QByteArray, selector);
        QFETCH(bool, enabled);
        QFETCH(QString, effect);

        Receiver window; // implements none of the three itself
        // The flags are set before the window is shown, since setWindowFlags hides a widget that
        // is already visible.
        window.setWindowFlags(Qt::WindowFlags(flags));
        QVERIFY(activate(&window, window.focus));
        // Maximizing after activation gives the zoom row a maximized window to restore, which it
        // must leave in the normal state.
        if (startMaximized)
            window.showMaximized();
        std::unique_ptr<CocoaMenuItem> item;
        if (selector == "performClose:")
            item = std::make_unique<CocoaMenuItemClose>(QStringLiteral("Close"));
        else if (selector == "performMiniaturize:")
            item = std::make_unique<MenuItemMinimize>(QStringLiteral("Minimize"));
        else
            item = std::make_unique<MenuItemZoom>(QStringLiteral("Zoom"));

        // The receiver implements none of the three actions, so the enabled state and the effect
        // come from the items' own handling of the active window.
        item->updateEnabled();
        QCOMPARE(item->isEnabled(), enabled);
        item->trigger(); // as the user chooses it: nothing happens when it is disabled
        QCOMPARE(!window.isVisible(), effect == "closed");
        QCOMPARE(window.isMinimized(), effect == "minimized");
        QCOMPARE(window.isMaximized(), effect == "maximized");
    }

    // A shortcut is validated when it is pressed, not only when focus moves or a menu opens.
    void shortcutValidatedWhenPressed() {
        // The validator starts at false, so the first update disables the item.
        MenuValidated window;
        CocoaMenuItem item(QStringLiteral("Test"), "testAction:");
        item.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
        window.addAction(&item);
        // Keeping the items updated is set up before activation, and the explicit updateMenuItems
        // then makes the starting state certain.
        keepMenuItemsUpdated(&window);
        QVERIFY(activate(&window, window.focus));
        updateMenuItems(&window);
        QVERIFY(!item.isEnabled());

        // The answer changes without any update. The press still performs, so validation happens
        // at the moment of the press rather than relying on the stale disabled state.
        window.menuAnswer = true;
        QTest::keyClick(window.focus, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(window.performed, 1);

        // Now the validator refuses. The press sends nothing, and the item is left disabled.
        window.menuAnswer = false;
        QTest::keyClick(window.focus, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(window.performed, 1);
        QVERIFY(!item.isEnabled());
    }

    // The item sits in a menu that belongs to no window, so its state can only come from whichever
    // window is active. WAIT_VERIFY allows for the update following activation asynchronously.
    void enabledStateFollowsTheActiveWindow() {
        QMenu menu;
        // The menu is the item's parent and deletes it.
        auto* item = new CocoaMenuItem(QStringLiteral("Test"), "testAction:", &menu);
        menu.addAction(item);
        keepMenuItemsUpdated(&menu);
        Performer handles;
        Receiver bare;

        QVERIFY(activate(&handles, handles.focus));
        WAIT_VERIFY(item->isEnabled());
        QVERIFY(activate(&bare, bare.focus));
        WAIT_VERIFY(!item->isEnabled());
    }
};

int main(int argc, char** argv) {
    // Default to the offscreen platform so that windows can be shown and activated without a
    // display. A value already set in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestCocoaMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_cocoa_menu.moc"
