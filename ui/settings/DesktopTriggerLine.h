#pragma once
// The settings window's line for a desktop that holds the hot key itself (KDE Plasma keeps
// the key the user gave the shortcut in System Settings): the key it holds and where to change
// it. Hidden while the program's own combination is the key.

class QLabel;
class QWidget;

namespace DesktopTriggerLine {

// A label in `parent` that follows the registration's desktop trigger while it exists.
QLabel* make(QWidget* parent);

} // namespace DesktopTriggerLine
