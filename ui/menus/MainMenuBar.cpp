/*
 * Builds the application's single menu bar, moves it between the windows that show it, and offers
 * item lookup and About-text localization. buildMenuBar() creates the File, Edit, Window and Help
 * menus. Selector-bound CocoaMenuItems go through the responder chain, while plain items call
 * chooseMenuItem() and the handlers registered with addMenuHandler(). MainMenuBar() builds the bar
 * lazily, and MenuBarHost reparents that one widget as host windows show and hide. The object
 * names set here are the keys that menuItem() and EditItems look items up by.
 */
#include "ui/menus/MainMenuBar.h"

#include "i18n/LocalizedMenu.h"
#include "ui/menus/CocoaMenu.h"
#include "ui/menus/EditItems.h"
#include "ui/menus/HelpItems.h"
#include "ui/menus/MenuCommands.h"

#include <QEvent>
#include <QKeySequence>
#include <QLayout>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace {

using namespace CocoaMenu;

// A menu title with the letter that Alt reaches it with, as Linux programs mark it: the
// first letter of a title written in Latin letters ("&File"); otherwise the first letter of
// the English title in parentheses after it ("ファイル(&F)"), as Japanese and Korean programs
// write it. A title that already has a marker keeps it.
QString withMnemonic(const QString& title, const QString& english) {
    // Examples: "File" becomes "&File"; a title starting with a non-Latin letter, with "File" as
    // its English, becomes title + "(&F)". Only ASCII letters count as Latin, so a title starting
    // with a digit also gets the parenthesized form.
    if (title.isEmpty() || title.contains(QLatin1Char('&')) || english.isEmpty())
        return title;
    const char16_t first = title.at(0).unicode();
    if ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z'))
        return QLatin1Char('&') + title;
    return title + QStringLiteral("(&") + english.at(0).toUpper() + QLatin1Char(')');
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& title, const char* english) {
    QMenu* menu = bar->addMenu(withMnemonic(title, QLatin1String(english)));
    menu->setObjectName(QLatin1String(name));
    // The menu action carries the same name so that findChild by name can reach it; NoRole keeps
    // Qt from moving it.
    menu->menuAction()->setObjectName(QLatin1String(name));
    menu->menuAction()->setMenuRole(QAction::NoRole);
    return menu;
}

// Adds `item` to `menu` under `name`. Items that are not selector-bound run their handler.
QAction* addItem(QMenu* menu, const char* name, QAction* item, const QKeySequence& shortcut = {},
                 QAction::MenuRole role = QAction::NoRole) {
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    item->setMenuRole(role);
    // CocoaMenuItems already send their selector when triggered, so only plain items are routed to
    // chooseMenuItem.
    if (!qobject_cast<CocoaMenuItem*>(item))
        QObject::connect(item, &QAction::triggered, item, [item] { chooseMenuItem(item); });
    menu->addAction(item);
    return item;
}

QAction* plainItem(const QString& text, QMenu* menu) {
    return new QAction(text, menu);
}

void addSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    separator->setMenuRole(QAction::NoRole);
}

// Moves MainMenuBar() between the windows that embed it (see embedMainMenuBar).
class MenuBarHost : public QObject {
public:
    static MenuBarHost& instance() {
        // Never deleted, so no static destruction order can run it after the bar.
        static auto* host = new MenuBarHost; // lives as long as the bar
        return *host;
    }

    void add(QWidget* window) {
        // Destroyed hosts are dropped first; the contains check installs the filter only once per
        // window. A window that is already visible is attached now, because its Show event has
        // passed.
        prune();
        if (!hosts_.contains(window)) {
            hosts_.append(window);
            window->installEventFilter(this);
        }
        if (window->isVisible())
            attach(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        // The most recently shown host takes the bar.
        case QEvent::Show:
            attach(window);
            break;
        case QEvent::Hide:
            // Hiding a window that does not hold the bar changes nothing.
            if (MainMenuBar()->parentWidget() == window) {
                detach();
                attachToAnotherVisibleHost();
            }
            break;
        case QEvent::Resize:
            // Without a layout, the bar is a plain child widget, so its width must follow the
            // window by hand.
            if (QMenuBar* bar = MainMenuBar(); bar->parentWidget() == window && !window->layout())
                bar->resize(window->width(), bar->sizeHint().height());
            break;
        default:
            break;
        }
        // Always false, so the host still receives every event.
        return false;
    }

private:
    void prune() {
        hosts_.removeIf([](const QPointer<QWidget>& host) { return host.isNull(); });
    }

    void attach(QWidget* window) {
        QMenuBar* bar = MainMenuBar();
        // Attaching to the current host is a no-op; otherwise the bar leaves its old host first.
        if (bar->parentWidget() == window)
            return;
        detach();
        if (QLayout* layout = window->layout()) {
            layout->setMenuBar(bar);
            bar->show(); // the layout gives room only to a visible bar
            layout->invalidate();
            layout->activate();
            // The layout goes first when the window is destroyed, before the window's
            // children: take the bar back then if the window was not hidden first.
            connect(layout, &QObject::destroyed, bar, [bar, window] {
                if (bar->parentWidget() == window)
                    bar->setParent(nullptr);
            });
        } else {
            bar->setParent(window);
            // Only geometry is set here; without a layout, nothing reserves room for the bar.
            bar->setGeometry(0, 0, window->width(), bar->sizeHint().height());
        }
        bar->show();
    }

    // Static because it acts only on MainMenuBar(). Disconnecting stops the old layout's destroyed
    // handler from firing for a bar that has left its window.
    static void detach() {
        QMenuBar* bar = MainMenuBar();
        QWidget* host = bar->parentWidget();
        if (!host)
            return;
        if (QLayout* layout = host->layout()) {
            if (layout->menuBar() == bar)
                layout->setMenuBar(nullptr);
            disconnect(layout, &QObject::destroyed, bar, nullptr);
        }
        bar->hide();
        bar->setParent(nullptr);
    }

    void attachToAnotherVisibleHost() {
        prune();
        // Walks in reverse, so the most recently added visible host takes the bar.
        for (auto it = hosts_.crbegin(); it != hosts_.crend(); ++it) {
            if ((*it)->isVisible()) {
                attach(*it);
                return;
            }
        }
    }

    QList<QPointer<QWidget>> hosts_;
};

} // namespace

QMenuBar* buildMenuBar(const QString& language) {
    using namespace LocalizedMenu;
    // Created without a parent; MainMenuBar() tracks it, and hosts later become its parent.
    auto* bar = new QMenuBar;
    bar->setObjectName(QStringLiteral("MainMenuBar"));

    QMenu* file = addMenu(bar, "FileMenu", kFile(language), "File");
    addItem(file, "FileClose", new CocoaMenuItemClose(kFileClose(language), file),
            QKeySequence(Qt::CTRL | Qt::Key_W));
    // Shows the placeholder text "About" until localizeAboutMenu() renames it.
    addItem(file, "AppAbout", plainItem(QStringLiteral("About"), file), {}, QAction::AboutRole);
    addSeparator(file, "FileSeparator1");
    addItem(file, "FilePreferences", plainItem(kPreferences(language), file),
            QKeySequence(Qt::CTRL | Qt::Key_Semicolon), QAction::PreferencesRole);
    addSeparator(file, "UntitledSeparator");
    addItem(file, "FileQuit", plainItem(kQuit(language), file), QKeySequence(Qt::CTRL | Qt::Key_Q),
            QAction::QuitRole);

    QMenu* edit = addMenu(bar, "EditMenu", kEdit(language), "Edit");
    addItem(edit, "EditUndo", new CocoaMenuItemUndo(kUndo(language), edit),
            QKeySequence(Qt::CTRL | Qt::Key_Z));
    addItem(edit, "EditRedo", new CocoaMenuItemRedo(kRedo(language), edit),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    addSeparator(edit, "EditSeparator1");
    addItem(edit, "EditCut", plainItem(kCut(language), edit), QKeySequence(Qt::CTRL | Qt::Key_X));
    addItem(edit, "EditCopy", plainItem(kCopy(language), edit), QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(edit, "EditPaste", plainItem(kPaste(language), edit),
            QKeySequence(Qt::CTRL | Qt::Key_V));
    // Delete has no shortcut.
    addItem(edit, "EditClear", plainItem(kDelete(language), edit));
    addItem(edit, "EditSelectAll", new CocoaMenuItemSelectAll(kSelectAll(language), edit),
            QKeySequence(Qt::CTRL | Qt::Key_A));

    QMenu* window = addMenu(bar, "WindowMenu", kWindow(language), "Window");
    addItem(window, "WindowMinimize", new MenuItemMinimize(kMinimize(language), window),
            QKeySequence(Qt::CTRL | Qt::Key_M));
    addItem(window, "WindowZoom", new MenuItemZoom(kZoom(language), window));
    addSeparator(window, "WindowSeparator1");
    addItem(window, "WindowBringAlltoFront",
            new MenuItemBringAllToFront(kBringAllToFront(language), window));

    QMenu* help = addMenu(bar, "HelpMenu", kHelp(language), "Help");
    addItem(help, "HelpManual", plainItem(kManual(language), help), QKeySequence::HelpContents);
    addItem(help, "HelpAbout", plainItem(QStringLiteral("About"), help));
    addMenuHandler(QStringLiteral("HelpManual"), &openManual);
    // HelpAbout reuses AppAbout's handler by choosing that item.
    addMenuHandler(QStringLiteral("HelpAbout"),
                   [] { return chooseMenuItem(menuItem(QStringLiteral("AppAbout"))); });

    // F10 opens the first menu, as in other Linux programs; the arrow keys go on from there.
    // The shortcut belongs to the window that shows the bar.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar);
    f10->setObjectName(QStringLiteral("OpenMenuBar"));
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().first());
    });

    // Wires menu opening and focus tracking, runs one pass now so the items start in the right
    // state, then adds the Edit handlers and their updater.
    keepMenuItemsUpdated(bar);
    updateMenuItems(bar);
    EditItems::install(bar);
    return bar;
}

QMenuBar* MainMenuBar() {
    // The QPointer notices deletion, so a deleted bar is rebuilt with a warning.
    static QPointer<QMenuBar> bar;
    if (!bar) {
        static bool built = false;
        if (built)
            qWarning("The main menu bar was deleted; building it again.");
        built = true;
        bar = buildMenuBar();
    }
    return bar;
}

void embedMainMenuBar(QWidget* window) {
    if (window)
        MenuBarHost::instance().add(window);
}

QString aboutMenuText(const QString& name, const QString& language) {
    // Japanese and Korean put the name first with a suffix; every other language gets "About
    // <name>".
    const QString lang = LocalizedMenu::kLang(language);
    if (lang == QLatin1String("ja"))
        return name + QStringLiteral(" について");
    if (lang == QLatin1String("ko"))
        return name + QStringLiteral(" 정보");
    return QStringLiteral("About ") + name;
}

void localizeAboutMenu(const QString& name) {
    for (const QString& item : {QStringLiteral("AppAbout"), QStringLiteral("HelpAbout")})
        if (QAction* about = menuItem(item))
            about->setText(aboutMenuText(name));
}

QAction* menuItem(const QString& name, QMenuBar* bar) {
    // Searches recursively by object name, so actions inside any menu are found; a null bar gives
    // null.
    return bar ? bar->findChild<QAction*>(name) : nullptr;
}
