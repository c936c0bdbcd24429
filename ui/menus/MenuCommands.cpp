#include "ui/menus/MenuCommands.h"

#include "ui/menus/CocoaMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>

namespace {

QHash<QString, MenuHandler>& handlers() {
    static QHash<QString, MenuHandler> registered;
    return registered;
}

} // namespace

// Reserved spelling (leading underscore, capital) kept: the name the program and its menus look up.
void _ApplicationAddMenuHandlers(MenuHandler aboutHandler, MenuHandler preferencesHandler) {
    addMenuHandler(QStringLiteral("AppAbout"), std::move(aboutHandler));
    addMenuHandler(QStringLiteral("FilePreferences"), std::move(preferencesHandler));
}

void addMenuHandler(const QString& itemName, MenuHandler handler) {
    if (handler)
        handlers().insert(itemName, std::move(handler));
    else
        handlers().remove(itemName);
}

bool chooseMenuItem(QAction* item) {
    if (!item)
        return false;
    if (auto* bound = qobject_cast<CocoaMenu::CocoaMenuItem*>(item))
        return bound->Event_Action();
    // A copy: the handler may register or remove handlers.
    const MenuHandler handler = handlers().value(item->objectName());
    if (handler)
        return handler();
    if (item->objectName() == QLatin1String("FileQuit")) {
        QCoreApplication::exit(0); // open windows cannot refuse it
        return true;
    }
    return false;
}
