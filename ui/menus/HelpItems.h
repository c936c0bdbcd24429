#pragma once
// The Help menu's manual: the program's manual page, tovalin-dove(1).

#include <QString>
#include <QUrl>

// The command that shows the manual in a terminal ("man tovalin-dove").
QString manualCommand();
// The manual page's address, man:tovalin-dove(1).
QUrl manualPage();
// Opens the manual page with the desktop's viewer for man: addresses; where there is none,
// says in a message how to read it in a terminal. Returns true (the item was handled).
bool openManual();
