#pragma once
// The Edit menu's Cut, Copy, Paste and Delete act on the focused text control; they are
// enabled only while it can do what they say (text selected, editable, something to paste).
// The menu bar's other context rule lives here too: a window can switch items off while it is
// the active one (a window that is what the item would open).

#include <QString>

class QAction;
class QMenuBar;
class QWidget;

namespace EditItems {

// The dynamic property of a window that lists (QStringList) the names of the items that do
// nothing while it is active.
inline constexpr const char* kItemsOffProperty = "tovalinMenuItemsOff";

// Whether the item named `name` ("EditCut", "EditCopy", "EditPaste", "EditClear") can act on
// `focus` now.
bool canAct(const QString& name, const QWidget* focus);
// Carries out the item named `name` on the focused control; false when it cannot act.
bool act(const QString& name);

// Registers the items' handlers and keeps the enabled state of `bar`'s items up to date: when
// a menu opens, the focus or the active window changes, and before a shortcut with Ctrl is
// matched.
void install(QMenuBar* bar);

} // namespace EditItems
