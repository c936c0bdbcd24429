#pragma once
// What choosing a menu item does. A selector-bound item (CocoaMenu::CocoaMenuItem) acts
// itself; any other item runs the handler registered for its name (objectName), so handlers
// do not depend on the language of the titles.

#include <QString>
#include <functional>

class QAction;

// Returns whether it handled the command.
using MenuHandler = std::function<bool()>;

// Registers the application's commands: "AppAbout" runs `aboutHandler`, "FilePreferences"
// runs `preferencesHandler`.
void _ApplicationAddMenuHandlers(MenuHandler aboutHandler, MenuHandler preferencesHandler);
// Registers (or with an empty handler, removes) the handler of the item named `itemName`.
void addMenuHandler(const QString& itemName, MenuHandler handler);

// Carries out `item` as if the user chose it. Without a registered handler, "FileQuit" quits
// the application and other items do nothing. Returns whether something handled it.
bool chooseMenuItem(QAction* item);
