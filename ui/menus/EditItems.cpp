/*
 * Enables and carries out the Edit menu's Cut, Copy, Paste and Delete on whichever QLineEdit,
 * editable QComboBox, QTextEdit or QPlainTextEdit has focus. stateOf() reduces the focus widget to
 * a TextState, and canAct() applies each item's rule to it. act() checks again, then calls the
 * widget's own editing method. install() registers act() as the handler for each name and attaches
 * an Updater that refreshes these items, plus Preferences, which the active window can switch off
 * through a dynamic property.
 */
#include "ui/menus/EditItems.h"

#include "ui/menus/MainMenuBar.h"
#include "ui/menus/MenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace EditItems {
namespace {

// These must match the object names given to the items in the menu bar, because menuItem() finds
// them by name.
const QStringList kEditItems{QStringLiteral("EditCut"), QStringLiteral("EditCopy"),
                             QStringLiteral("EditPaste"), QStringLiteral("EditClear")};

// What a text control offers, whatever its kind.
struct TextState {
    bool text = false; // it is a text control at all
    bool selection = false;
    bool editable = false;
    // Any echo mode other than Normal counts as hidden; that blocks Cut and Copy but not Delete.
    bool revealed = true; // its text may be copied (not a password field)
};

QLineEdit* lineEditOf(const QWidget* focus) {
    if (auto* edit = qobject_cast<QLineEdit*>(const_cast<QWidget*>(focus)))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(const_cast<QWidget*>(focus)))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    return nullptr;
}

TextState stateOf(const QWidget* focus) {
    // A null focus or any other widget keeps text false, so canAct refuses every item.
    TextState s;
    if (const QLineEdit* edit = lineEditOf(focus)) {
        s = {true, edit->hasSelectedText(), !edit->isReadOnly(),
             edit->echoMode() == QLineEdit::Normal};
    } else if (const auto* text = qobject_cast<const QTextEdit*>(focus)) {
        s = {true, text->textCursor().hasSelection(), !text->isReadOnly(), true};
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus)) {
        s = {true, plain->textCursor().hasSelection(), !plain->isReadOnly(), true};
    }
    return s;
}

bool clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // An empty text, or a clipboard holding no text, leaves nothing to paste.
    return data && data->hasText() && !data->text().isEmpty();
}

// Keeps the enabled state of one bar's items; a child of the bar, so it ends with it.
class Updater : public QObject {
public:
    explicit Updater(QMenuBar* bar) : QObject(bar), m_bar(bar) {
        connect(qApp, &QApplication::focusChanged, this, &Updater::update);
        // Only the bar's top-level menus present now are connected; update() also runs once at
        // construction so the first state is correct.
        for (QAction* top : bar->actions())
            if (QMenu* menu = top->menu())
                connect(menu, &QMenu::aboutToShow, this, &Updater::update);
        qApp->installEventFilter(this);
        update();
    }

    void update() {
        QWidget* focus = QApplication::focusWidget();
        for (const QString& name : kEditItems)
            if (QAction* item = menuItem(name, m_bar))
                item->setEnabled(canAct(name, focus));
        const QWidget* active = QApplication::activeWindow();
        // Example: an active window whose property lists "FilePreferences" disables Preferences
        // for as long as it stays active.
        const QStringList off =
            active ? active->property(kItemsOffProperty).toStringList() : QStringList();
        for (const QString& name : {QStringLiteral("FilePreferences")})
            if (QAction* item = menuItem(name, m_bar))
                item->setEnabled(!off.contains(name));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Reacts only to Ctrl, unlike the CocoaMenu filter, which also watches Alt and Meta; it
        // never consumes the event.
        if (event->type() == QEvent::ShortcutOverride &&
            (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier))
            update();
        return QObject::eventFilter(watched, event);
    }

private:
    QMenuBar* m_bar;
};

} // namespace

// Examples: a read-only QTextEdit with a selection allows Copy but not Cut or Delete; an editable
// password field with a selection allows only Delete and Paste. Unknown names give false.
bool canAct(const QString& name, const QWidget* focus) {
    const TextState s = stateOf(focus);
    if (!s.text)
        return false;
    if (name == QLatin1String("EditCut"))
        return s.selection && s.editable && s.revealed;
    if (name == QLatin1String("EditCopy"))
        return s.selection && s.revealed;
    if (name == QLatin1String("EditPaste"))
        return s.editable && clipboardHasText();
    if (name == QLatin1String("EditClear"))
        return s.selection && s.editable;
    return false;
}

bool act(const QString& name) {
    QWidget* focus = QApplication::focusWidget();
    // Checked again because a shortcut can fire after the state has changed; the result is true
    // only when something was done.
    if (!canAct(name, focus))
        return false;
    if (QLineEdit* edit = lineEditOf(focus)) {
        if (name == QLatin1String("EditCut"))
            edit->cut();
        else if (name == QLatin1String("EditCopy"))
            edit->copy();
        else if (name == QLatin1String("EditPaste"))
            edit->paste();
        else
            edit->del();
        return true;
    }
    // A generic lambda, since QTextEdit and QPlainTextEdit share these member names. The cursor
    // copy refers to the same document, so removing its selection edits the widget.
    const auto run = [&](auto* text) {
        if (name == QLatin1String("EditCut"))
            text->cut();
        else if (name == QLatin1String("EditCopy"))
            text->copy();
        else if (name == QLatin1String("EditPaste"))
            text->paste();
        else
            text->textCursor().removeSelectedText();
    };
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        run(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        run(plain);
    return true;
}

void install(QMenuBar* bar) {
    // Each handler captures its name by value; the Updater is owned by the bar.
    for (const QString& name : kEditItems)
        addMenuHandler(name, [name] { return act(name); });
    new Updater(bar);
}

} // namespace EditItems
