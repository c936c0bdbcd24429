/*
 * Sends menu items bound to selector strings ("name:") to the first object that implements them in
 * a responder chain. The chain is the focus widget and its ancestors, then the active window, then
 * qApp, then a shared application responder. Each selector is resolved through Qt's meta-object
 * system to a non-signal method "name(QAction*)" or "name()" and invoked directly. A CocoaMenuItem
 * asks currentTarget() for its receiver and sets its enabled state from that receiver's validators
 * and its EnableMenu hook; when triggered, it sends its selector. keepMenuItemsUpdated() wires
 * menu opening, focus changes and modifier key presses to that enabling pass. Walking the chain
 * creates each window's StandardWindowResponder on first visit.
 */
#include "ui/menus/CocoaMenu.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QUndoStack>
#include <QWidget>
#include <QWindow>

namespace CocoaMenu {
namespace {

// The method implementing `selector`: "name(QAction*)" first, then "name()". Signals do not
// count. Returns an invalid QMetaMethod when there is none.
QMetaMethod methodFor(const QObject* receiver, const QByteArray& selector) {
    // A null receiver or a selector without the trailing colon, such as "performClose", resolves
    // to nothing.
    if (!receiver || !selector.endsWith(':'))
        return {};
    // "performClose:" becomes "performClose"; the loop tries "performClose(QAction*)" before
    // "performClose()", so the overload taking the sender wins when both exist.
    const QByteArray name = selector.chopped(1);
    const QMetaObject* meta = receiver->metaObject();
    for (const QByteArray& signature : {name + "(QAction*)", name + "()"}) {
        const int index = meta->indexOfMethod(signature.constData());
        // Signals are skipped so that an object declaring a signal with a selector's name does not
        // become a responder for it.
        if (index >= 0 && meta->method(index).methodType() != QMetaMethod::Signal)
            return meta->method(index);
    }
    return {};
}

// The validator or query `name` with the exact signature `signature`, or invalid.
QMetaMethod answerMethod(const QObject* receiver, const char* signature, QMetaType result) {
    // Unlike methodFor, this does not accept a null receiver; every caller in this file checks for
    // null first.
    const QMetaObject* meta = receiver->metaObject();
    const int index = meta->indexOfMethod(signature);
    if (index < 0)
        return {};
    QMetaMethod method = meta->method(index);
    // The return type must match exactly, so a validator returning int, or an undoManager()
    // returning some other pointer type, is treated as absent.
    if (method.methodType() == QMetaMethod::Signal || method.returnMetaType() != result)
        return {};
    return method;
}

QMetaMethod validator(const QObject* receiver, const char* signature) {
    return answerMethod(receiver, signature, QMetaType::fromType<bool>());
}

bool ask(QObject* receiver, const QMetaMethod& method, QAction* item) {
    // Starts false, so an invocation that does not run counts as a refusal.
    bool answer = false;
    method.invoke(receiver, Qt::DirectConnection, Q_RETURN_ARG(bool, answer),
                  Q_ARG(QAction*, item));
    return answer;
}

// A window gets its StandardWindowResponder before its direct Responder children are collected, so
// that responder appears among them in creation order.
void addWithResponders(QList<QObject*>& chain, QWidget* widget) {
    chain.append(widget);
    if (widget->isWindow())
        StandardWindowResponder::of(widget);
    for (Responder* helper : widget->findChildren<Responder*>(Qt::FindDirectChildrenOnly))
        chain.append(helper);
}

// Climbs parents up to and including the window, or until it meets a widget already in the chain.
// For example, with focus in a line edit inside dialog D, the first call adds the edit, its
// parents, D and D's responders; the call for activeWindow() D then adds nothing.
void addWidgetAndParents(QList<QObject*>& chain, QWidget* widget) {
    for (; widget && !chain.contains(widget);
         widget = widget->isWindow() ? nullptr : widget->parentWidget())
        addWithResponders(chain, widget);
}

class ApplicationResponder : public QObject {
    Q_OBJECT
public:
    // Raises every other visible, non-minimized top-level widget except popups, tooltips and the
    // desktop, then raises the active window last so it ends on top.
    Q_INVOKABLE void arrangeInFront() {
        QWidget* active = QApplication::activeWindow();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = window->windowType();
            if (window != active && window->isVisible() && !window->isMinimized() &&
                type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop)
                window->raise();
        }
        if (active)
            active->raise();
    }
};

// Runs the enabling pass of `root`'s items after focus changes and on key presses that may
// be shortcuts. A child of `root`, so it ends with it.
class ItemUpdater : public QObject {
public:
    explicit ItemUpdater(QWidget* root) : QObject(root), root_(root) {
        // Both signals lead to the same coalesced pass; the filter on qApp sees events sent to
        // every object in the application.
        connect(qApp, &QApplication::focusChanged, this, &ItemUpdater::schedule);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &ItemUpdater::schedule);
        qApp->installEventFilter(this);
    }

    // Focus moves in bursts and while widgets are being destroyed: one pass once the
    // event that moved it has been handled.
    void schedule() {
        // Coalesces a burst of signals into one queued pass; the flag is cleared before the pass,
        // so focus changes during it schedule another.
        if (scheduled_)
            return;
        scheduled_ = true;
        // The lambda's context is this, so the queued call is dropped if the updater dies with
        // root before it runs.
        QMetaObject::invokeMethod(
            this,
            [this] {
                scheduled_ = false;
                updateMenuItems(root_);
            },
            Qt::QueuedConnection);
    }

protected:
    // Runs the pass synchronously because shortcut matching follows immediately; Shift alone does
    // not trigger it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Sent to the focus object before the shortcut map is searched.
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                updateMenuItems(root_);
        }
        // Never consumes the event.
        return QObject::eventFilter(watched, event);
    }

private:
    // The parent of this object, so it stays valid for the updater's whole life.
    QWidget* root_;
    bool scheduled_ = false;
};

} // namespace

// The chain is rebuilt on every call, so it reflects focus at that moment. Before a QApplication
// exists, it holds only the application responder.
QList<QObject*> responderChain() {
    QList<QObject*> chain;
    addWidgetAndParents(chain, QApplication::focusWidget());
    addWidgetAndParents(chain, QApplication::activeWindow());
    if (qApp)
        chain.append(qApp);
    chain.append(applicationResponder());
    return chain;
}

bool implements(const QObject* receiver, const QByteArray& selector) {
    return methodFor(receiver, selector).isValid();
}

// Side effect: walking the chain may create StandardWindowResponders.
QObject* firstResponderFor(const QByteArray& selector) {
    for (QObject* receiver : responderChain()) {
        if (implements(receiver, selector))
            return receiver;
    }
    return nullptr;
}

// An explicit target gets no fallback: if it does not implement the selector, the result is false
// and the chain is not consulted.
bool sendAction(const QByteArray& selector, QObject* target, QAction* sender) {
    if (!target)
        target = firstResponderFor(selector);
    const QMetaMethod method = methodFor(target, selector);
    if (!method.isValid())
        return false;
    // The sender is passed only to the one-argument form; the result is invoke()'s success.
    if (method.parameterCount() == 1)
        return method.invoke(target, Qt::DirectConnection, Q_ARG(QAction*, sender));
    return method.invoke(target, Qt::DirectConnection);
}

QUndoStack* undoManagerOf(QObject* receiver) {
    if (!receiver)
        return nullptr;
    // Requires an exact QUndoStack* return type; anything else yields null.
    const QMetaMethod method =
        answerMethod(receiver, "undoManager()", QMetaType::fromType<QUndoStack*>());
    QUndoStack* stack = nullptr;
    if (method.isValid())
        method.invoke(receiver, Qt::DirectConnection, Q_RETURN_ARG(QUndoStack*, stack));
    return stack;
}

QObject* applicationResponder() {
    // The QPointer resets if the responder is deleted, for example with qApp, and the next call
    // creates a new one, parented to qApp when there is one.
    static QPointer<ApplicationResponder> responder;
    if (!responder) {
        responder = new ApplicationResponder;
        if (qApp)
            responder->setParent(qApp);
    }
    return responder;
}

// Parented to the widget, so it dies with it and findChildren in addWithResponders finds it.
Responder::Responder(QWidget* widget) : QObject(widget) {}

StandardWindowResponder::StandardWindowResponder(QWidget* window)
    : Responder(window), window_(window) {
    setObjectName(QStringLiteral("StandardWindowResponder"));
}

StandardWindowResponder* StandardWindowResponder::of(QWidget* window) {
    // Looked up by type among direct children, not by the object name set in the constructor, so
    // repeated chain walks reuse one responder per window.
    if (auto* existing =
            window->findChild<StandardWindowResponder*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new StandardWindowResponder(window);
}

// For example, a window whose flags lack Qt::WindowMinimizeButtonHint refuses
// "performMiniaturize:". Any selector other than these three passes.
bool StandardWindowResponder::hasButtonFor(const QWidget* window, const QByteArray& selector) {
    const Qt::WindowFlags flags = window->windowFlags();
    if (selector == "performClose:")
        return flags.testFlag(Qt::WindowCloseButtonHint);
    if (selector == "performMiniaturize:")
        return flags.testFlag(Qt::WindowMinimizeButtonHint);
    if (selector == "performZoom:")
        return flags.testFlag(Qt::WindowMaximizeButtonHint);
    return true;
}

void StandardWindowResponder::performClose() {
    // Checked again here because sendAction can reach this method without an enabling pass having
    // run.
    if (hasButtonFor(window_, "performClose:"))
        window_->close();
}

void StandardWindowResponder::performMiniaturize() {
    if (hasButtonFor(window_, "performMiniaturize:"))
        window_->showMinimized();
}

void StandardWindowResponder::performZoom() {
    if (!hasButtonFor(window_, "performZoom:"))
        return;
    // Zoom toggles between maximized and normal.
    if (window_->isMaximized())
        window_->showNormal();
    else
        window_->showMaximized();
}

bool StandardWindowResponder::validateMenuItem(QAction* item) const {
    // Actions that are not CocoaMenuItems are always allowed.
    const auto* bound = qobject_cast<const CocoaMenuItem*>(item);
    return !bound || hasButtonFor(window_, bound->selector());
}

CocoaMenuItem::CocoaMenuItem(const QString& text, const QByteArray& selector, QObject* parent)
    : QAction(text, parent), selector_(selector) {
    // Event_Action()'s result is discarded here; this as context ends the connection with the
    // item.
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

QObject* CocoaMenuItem::currentTarget() {
    // A Target() that lacks the selector yields null with no fallback to the chain, which leaves
    // the item disabled.
    if (QObject* target = Target())
        return implements(target, selector_) ? target : nullptr;
    return firstResponderFor(selector_);
}

void CocoaMenuItem::updateEnabled() {
    QObject* target = currentTarget();
    bool enabled = false;
    if (target) {
        const QMetaMethod menu = validator(target, "validateMenuItem(QAction*)");
        const QMetaMethod ui = validator(target, "validateUserInterfaceItem(QAction*)");
        // Example: validateMenuItem says false and validateUserInterfaceItem says true, so the
        // item is enabled.
        if (!menu.isValid() && !ui.isValid()) {
            enabled = true;
        } else {
            // Both are asked even when the first already said yes.
            const bool menuSaysYes = menu.isValid() && ask(target, menu, this);
            const bool uiSaysYes = ui.isValid() && ask(target, ui, this);
            enabled = menuSaysYes || uiSaysYes;
        }
    }
    // EnableMenu runs after setEnabled, even with a null target, so it can override the result.
    setEnabled(enabled);
    EnableMenu(target);
}

bool CocoaMenuItem::Event_Action() {
    // The tag is stored before the Action() hook runs, so the hook and any receiver can read it
    // from the sender's data().
    setData(CocoaTag());
    if (Action())
        return false;
    return sendAction(selector_, Target(), this);
}

CocoaMenuItemClose::CocoaMenuItemClose(const QString& text, QObject* parent)
    : CocoaMenuItem(text, "performClose:", parent) {}

CocoaMenuItemUndo::CocoaMenuItemUndo(const QString& text, QObject* parent)
    : CocoaMenuItem(text, "undo:", parent) {}

CocoaMenuItemRedo::CocoaMenuItemRedo(const QString& text, QObject* parent)
    : CocoaMenuItem(text, "redo:", parent) {}

void CocoaMenuItemRedo::EnableMenu(QObject* target) {
    // Checked separately from undoManagerOf so that a target with no undo manager is told apart
    // from one whose manager returns null; both end disabled.
    const bool hasUndoManager =
        target &&
        answerMethod(target, "undoManager()", QMetaType::fromType<QUndoStack*>()).isValid();
    if (!hasUndoManager) {
        setEnabled(false);
        return;
    }
    const QUndoStack* stack = undoManagerOf(target);
    // Example: a target whose stack has canRedo() false disables Redo even if its validators said
    // yes.
    setEnabled(stack && stack->canRedo());
}

CocoaMenuItemSelectAll::CocoaMenuItemSelectAll(const QString& text, QObject* parent)
    : CocoaMenuItem(text, "selectAll:", parent) {}

MenuItemMinimize::MenuItemMinimize(const QString& text, QObject* parent)
    : CocoaMenuItem(text, "performMiniaturize:", parent) {}

MenuItemZoom::MenuItemZoom(const QString& text, QObject* parent)
    : CocoaMenuItem(text, "performZoom:", parent) {}

MenuItemBringAllToFront::MenuItemBringAllToFront(const QString& text, QObject* parent)
    : CocoaMenuItem(text, "arrangeInFront:", parent) {}

QWidget* GetParentOf(const QAction* item, QWidget* root) {
    QList<QWidget*> stack{root};
    while (!stack.isEmpty()) {
        // Taking the last entry makes this depth first; the first holder met is returned, and a
        // menu reachable twice is searched twice.
        QWidget* holder = stack.takeLast();
        for (QAction* child : holder->actions()) {
            if (child == item)
                return holder;
            if (QMenu* submenu = child->menu())
                stack.append(submenu);
        }
    }
    return nullptr;
}

QList<CocoaMenuItem*> cocoaMenuItemsOf(QWidget* root) {
    QList<CocoaMenuItem*> items;
    QList<QWidget*> stack{root};
    while (!stack.isEmpty()) {
        QWidget* holder = stack.takeLast();
        const QList<QAction*> actions = holder->actions();
        // A holder's own items are collected before those of any of its submenus.
        for (QAction* child : actions) {
            if (auto* bound = qobject_cast<CocoaMenuItem*>(child))
                items.append(bound);
        }
        // Submenus are pushed in reverse so that popping visits them in index order. For a bar
        // [File, Edit], File's items come before Edit's.
        for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
            if (QMenu* submenu = (*it)->menu())
                stack.append(submenu);
        }
    }
    return items;
}

void updateMenuItems(QWidget* root) {
    // Items are updated in cocoaMenuItemsOf order.
    for (CocoaMenuItem* item : cocoaMenuItemsOf(root))
        item->updateEnabled();
}

void keepMenuItemsUpdated(QWidget* root) {
    if (auto* menu = qobject_cast<QMenu*>(root))
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { updateMenuItems(menu); });
    QList<QWidget*> holders{root};
    while (!holders.isEmpty()) {
        QWidget* holder = holders.takeLast();
        for (QAction* child : holder->actions()) {
            // Each submenu refreshes only its own subtree when it opens. Only the menus present at
            // this call get connected.
            if (QMenu* submenu = child->menu()) {
                QObject::connect(submenu, &QMenu::aboutToShow, submenu,
                                 [submenu] { updateMenuItems(submenu); });
                holders.append(submenu);
            }
        }
    }
    // Owned by root, so it stops when root is destroyed.
    new ItemUpdater(root);
}

} // namespace CocoaMenu

#include "CocoaMenu.moc"
