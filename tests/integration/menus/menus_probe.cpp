// A small program that shows the menus the way Tovalin Dove does, for the X11 test: a window
// holding MainMenuBar(), the tray icon, the About box. It reports on stdout (one JSON object
// a line) and answers commands read from stdin:
//   where  -> global centres of the bar's titles and of the open menu's items
//   items  -> enabled state of every item of the bar
//   popup  -> objectName of the open menu ("" when none), its items' names and shortcuts
//   tray   -> global centre of the tray icon
//   about  -> the open About box's text as plain text, and its links' addresses
//   field  -> the window's text field: its text, its selected text, whether it has the focus,
//             its global centre
//   quit   -> exits 0
// Events: {"event":"ready",...}, {"event":"about"}, {"event":"preferences"},
// {"event":"closed",...} when the window is closed.

#include "ProductInfo.h"
#include "i18n/Localization.h"
#include "ui/menus/AboutBox.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/MenuCommands.h"
#include "ui/menus/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextStream>
#include <QVBoxLayout>
#include <cstdio>
#include <unistd.h>

namespace {

void report(const QJsonObject& object) {
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QJsonArray centre(QWidget* widget, const QRect& rect) {
    const QPoint point = widget->mapToGlobal(rect.center());
    return {point.x(), point.y()};
}

QJsonObject where() {
    QJsonObject places;
    QMenuBar* bar = MainMenuBar();
    for (QAction* title : bar->actions())
        places.insert(title->objectName(), centre(bar, bar->actionGeometry(title)));
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* item : menu->actions())
            places.insert(item->objectName(), centre(menu, menu->actionGeometry(item)));
    }
    return places;
}

QJsonObject items() {
    QJsonObject states;
    for (QAction* item : MainMenuBar()->findChildren<QAction*>()) {
        if (!item->objectName().isEmpty())
            states.insert(item->objectName(), item->isEnabled());
    }
    return states;
}

QString popupName() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->objectName() : QString();
}

QJsonArray popupItems() {
    QJsonArray names;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        for (QAction* item : popup->actions())
            names.append(item->objectName());
    }
    return names;
}

// The shortcut each item of the open menu shows ("" for none).
QJsonArray popupShortcuts() {
    QJsonArray shortcuts;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        for (QAction* item : popup->actions())
            shortcuts.append(item->shortcut().toString(QKeySequence::PortableText));
    }
    return shortcuts;
}

QJsonArray trayPlace() {
    const QSystemTrayIcon* tray = installTrayIcon();
    const QPoint point = tray ? tray->geometry().center() : QPoint();
    return {point.x(), point.y()};
}

// The open About box's text as the user reads it, and the addresses of its links.
QJsonObject aboutBox() {
    QJsonObject about;
    QLabel* label = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("AboutBox") && window->isVisible())
            label = window->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return about;
    QTextDocument document;
    document.setHtml(label->text());
    QJsonArray links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            if (const QString href = piece.fragment().charFormat().anchorHref(); !href.isEmpty())
                links.append(href);
    about.insert("text", document.toPlainText());
    about.insert("links", links);
    about.insert("linksByKeyboard",
                 label->textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard));
    return about;
}

// Reports the window's closing, and whether the shared bar came through it.
class CloseWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            QMenuBar* bar = MainMenuBar();
            QMetaObject::invokeMethod(
                this,
                [bar = QPointer<QMenuBar>(bar)] {
                    report({{"event", "closed"},
                            {"barAlive", !bar.isNull()},
                            {"barParentless", bar && !bar->parentWidget()}});
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromUtf8(ProductInfo::kVersion));
    QApplication::setQuitOnLastWindowClosed(false);

    const QString language = Localization::installTranslations();
    installApplicationIcon();
    localizeAboutMenu(QString::fromUtf8(ProductInfo::kProductName));
    _ApplicationAddMenuHandlers(
        [] {
            report({{"event", "about"}});
            showAboutBox();
            return true;
        },
        [] {
            report({{"event", "preferences"}});
            return true;
        });
    const bool tray = installTrayIcon() != nullptr && QSystemTrayIcon::isSystemTrayAvailable();

    QWidget window;
    window.setWindowTitle(QStringLiteral("menus probe"));
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(QStringLiteral("テキスト"));
    layout->addWidget(field);
    layout->addStretch();
    window.resize(560, 240);
    window.move(200, 120);
    embedMainMenuBar(&window);
    CloseWatcher watcher;
    window.installEventFilter(&watcher);
    window.show();
    window.activateWindow();
    field->setFocus();

    QJsonArray titles;
    for (QAction* title : MainMenuBar()->actions())
        titles.append(title->text());
    report({{"event", "ready"},
            {"language", language},
            {"titles", titles},
            {"tray", tray},
            {"window", QString::number(window.winId())}});

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QTextStream in(stdin);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        const QString command = in.readLine().trimmed();
        if (command == QLatin1String("where"))
            report({{"reply", "where"}, {"places", where()}});
        else if (command == QLatin1String("items"))
            report({{"reply", "items"}, {"items", items()}});
        else if (command == QLatin1String("popup"))
            report({{"reply", "popup"},
                    {"menu", popupName()},
                    {"items", popupItems()},
                    {"shortcuts", popupShortcuts()}});
        else if (command == QLatin1String("tray"))
            report({{"reply", "tray"}, {"place", trayPlace()}});
        else if (command == QLatin1String("field"))
            report({{"reply", "field"},
                    {"text", field->text()},
                    {"selected", field->selectedText()},
                    {"focus", QApplication::focusWidget() == field},
                    {"place", centre(field, field->rect())}});
        else if (command == QLatin1String("about"))
            report({{"reply", "about"}, {"about", aboutBox()}});
        else if (command == QLatin1String("quit") || in.atEnd())
            QCoreApplication::quit();
    });
    return app.exec();
}
