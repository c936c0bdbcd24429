#pragma once
// The program's menu bar: File, Edit, Window and Help (the manual and About), built once and
// kept for the whole run.
// Its menus open from the keyboard: Alt with the underlined letter of a title, or F10.
//
// Sharing rule. A QMenuBar is a widget with one parent, and a window deletes its children
// with it. Windows show the bar only through embedMainMenuBar(window): the bar enters the
// window's layout (QLayout::setMenuBar) each time the window is shown and leaves it, back to
// no parent, each time the window is hidden, closed or destroyed. Never pass MainMenuBar()
// to QMainWindow::setMenuBar (which takes ownership and deletes a replaced bar), never give
// it a parent yourself and never delete it.

#include <QString>

class QAction;
class QMenuBar;
class QWidget;

// The one menu bar, built on first use in the user's language (install the translations
// before the first call). Parentless until a window embeds it.
QMenuBar* MainMenuBar();

// A new menu bar with the same tree, titles in `language` (empty: the user's language).
// MainMenuBar() is one of these; tests and previews build others and own them.
QMenuBar* buildMenuBar(const QString& language = {});

// Shows MainMenuBar() at the top of `window` (a top-level widget with a layout) while the
// window is visible. The last window shown holds the bar; when it hides, the bar goes to
// the most recent other visible window that embedded it, or back to no parent.
void embedMainMenuBar(QWidget* window);

// The About item's text for the program named `name`: "<name> について" when
// LocalizedMenu::kLang(language) is "ja", "<name> 정보" when it is "ko", else "About <name>".
QString aboutMenuText(const QString& name, const QString& language = {});
// Sets MainMenuBar()'s About items (File's and Help's; "About" until then) to
// aboutMenuText(name).
void localizeAboutMenu(const QString& name);

// The item named `name` (its objectName: "FileClose", "AppAbout", ...) in `bar`, or null.
QAction* menuItem(const QString& name, QMenuBar* bar = MainMenuBar());
