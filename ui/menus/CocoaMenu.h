#pragma once
// Menu items bound to a selector, and the small responder chain that carries them out.
//
// A selector is a method name followed by a colon, "performClose:". An object implements it
// with a slot or Q_INVOKABLE method of the same name without the colon, taking no argument or
// the chosen item: `void performClose()` or `void performClose(QAction* sender)` (a signal of
// that name does not count). Optional answers an object may give, also as slots or
// Q_INVOKABLE methods:
//   bool validateMenuItem(QAction* item)           -- may the item be chosen now?
//   bool validateUserInterfaceItem(QAction* item)  -- the same question, asked separately
//   QUndoStack* undoManager()                      -- the undo history behind undo:/redo:
//
// The responder chain, first to last:
//   QApplication::focusWidget(), then each of its parents up to its window;
//   QApplication::activeWindow(), when it is another window;
//   the application object (qApp), then applicationResponder() (arrangeInFront:).
// Each widget in the chain is followed by its direct children that derive from
// CocoaMenu::Responder, in creation order; every window has one StandardWindowResponder
// (performClose:, performMiniaturize:, performZoom:), created the first time the chain passes
// the window. A selector goes to the first object of the chain that implements it.

#include <QAction>
#include <QByteArray>
#include <QList>
#include <QObject>

class QUndoStack;
class QWidget;

namespace CocoaMenu {

// The chain as it stands now (see above).
QList<QObject*> responderChain();
// Whether `receiver` implements `selector` ("performClose:").
bool implements(const QObject* receiver, const QByteArray& selector);
// The first object of the chain that implements `selector`, or null.
QObject* firstResponderFor(const QByteArray& selector);
// Sends `selector` with `sender` to `target`, or along the chain when `target` is null.
// Returns whether an object performed it (false when the target, or every object of the
// chain, does not implement it).
bool sendAction(const QByteArray& selector, QObject* target, QAction* sender);
// The undo manager `receiver` answers with, or null (also when it does not implement one).
QUndoStack* undoManagerOf(QObject* receiver);

// The application's own answers at the end of the chain: arrangeInFront: raises every
// visible window of the program, keeping the active one on top.
QObject* applicationResponder();

// Base of helper objects that answer selectors for the widget they are a child of.
class Responder : public QObject {
    Q_OBJECT
public:
    explicit Responder(QWidget* widget);
};

// Close, minimize and zoom for a top-level window, as its title-bar buttons do them on a
// Linux desktop. A window without the button for an action (Qt::WindowCloseButtonHint,
// Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint absent from windowFlags())
// does not take that action: validateMenuItem() says no and the action does nothing.
class StandardWindowResponder : public Responder {
    Q_OBJECT
public:
    // The one responder of `window` (a top-level widget), created on first use.
    static StandardWindowResponder* of(QWidget* window);
    // Whether `window` shows the title-bar button for `selector`; true for other selectors.
    static bool hasButtonFor(const QWidget* window, const QByteArray& selector);

    Q_INVOKABLE void performClose();
    Q_INVOKABLE void performMiniaturize();
    Q_INVOKABLE void performZoom();
    Q_INVOKABLE bool validateMenuItem(QAction* item) const;

private:
    explicit StandardWindowResponder(QWidget* window);
    QWidget* window_;
};

// A menu item carried out by sending its selector. Choosing it (triggered) runs
// Event_Action(). Subclasses customise it through the four hooks.
class CocoaMenuItem : public QAction {
    Q_OBJECT
public:
    CocoaMenuItem(const QString& text, const QByteArray& selector, QObject* parent = nullptr);

    const QByteArray& selector() const { return selector_; }
    // Where the selector goes now: the Target() hook's object when it implements the
    // selector (null when it does not), else the chain's first object that implements it.
    QObject* currentTarget();
    // The enabling pass: no target -> disabled; a target that implements neither validator
    // -> enabled; otherwise every validator it implements is asked and the item is enabled
    // when at least one says yes. The EnableMenu() hook then has the last word.
    void updateEnabled();
    // Chosen: stores the CocoaTag() hook in data(); when the Action() hook handles the
    // choice, nothing is sent and the result is false; otherwise the selector goes to the
    // Target() hook's object (null: along the chain) and the result says whether an object
    // performed it.
    bool Event_Action();

protected:
    virtual int CocoaTag() { return 0; }
    // True: handled here, send nothing.
    virtual bool Action() { return false; }
    // The object to send to; null sends along the responder chain.
    virtual QObject* Target() { return nullptr; }
    // After validation; may change isEnabled(). `target` is currentTarget() (may be null).
    virtual void EnableMenu(QObject* target) { Q_UNUSED(target); }

private:
    QByteArray selector_;
};

class CocoaMenuItemClose : public CocoaMenuItem {
    Q_OBJECT
public:
    explicit CocoaMenuItemClose(const QString& text, QObject* parent = nullptr);
};

class CocoaMenuItemUndo : public CocoaMenuItem {
    Q_OBJECT
public:
    explicit CocoaMenuItemUndo(const QString& text, QObject* parent = nullptr);
};

// Enabled only when the target has an undo manager that can redo, whatever its validators
// said; disabled when the target has no undo manager at all.
class CocoaMenuItemRedo : public CocoaMenuItem {
    Q_OBJECT
public:
    explicit CocoaMenuItemRedo(const QString& text, QObject* parent = nullptr);

protected:
    void EnableMenu(QObject* target) override;
};

class CocoaMenuItemSelectAll : public CocoaMenuItem {
    Q_OBJECT
public:
    explicit CocoaMenuItemSelectAll(const QString& text, QObject* parent = nullptr);
};

class MenuItemMinimize : public CocoaMenuItem {
    Q_OBJECT
public:
    explicit MenuItemMinimize(const QString& text, QObject* parent = nullptr);
};

class MenuItemZoom : public CocoaMenuItem {
    Q_OBJECT
public:
    explicit MenuItemZoom(const QString& text, QObject* parent = nullptr);
};

class MenuItemBringAllToFront : public CocoaMenuItem {
    Q_OBJECT
public:
    explicit MenuItemBringAllToFront(const QString& text, QObject* parent = nullptr);
};

// The menu (QMenu) or menu bar of `root`'s tree that holds `item`, or null when `item` is
// not in it. A depth-first walk: a stack starting with `root`, the last entry popped first,
// each holder's items examined in index order and compared by identity.
QWidget* GetParentOf(const QAction* item, QWidget* root);

// Every CocoaMenuItem in `root`'s tree (root->actions() and their submenus, depth first).
QList<CocoaMenuItem*> cocoaMenuItemsOf(QWidget* root);
// Runs the enabling pass of every CocoaMenuItem in `root`'s tree.
void updateMenuItems(QWidget* root);
// Keeps `root`'s CocoaMenuItems up to date: their menu's aboutToShow, every focus or active
// window change, and every key press with Ctrl, Alt or Meta (before shortcuts are matched,
// so a key equivalent follows the validators at the moment it is pressed). Ends with `root`.
void keepMenuItemsUpdated(QWidget* root);

} // namespace CocoaMenu
