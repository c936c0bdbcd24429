// The menu bar's tree and titles in English, Japanese and Korean (through the built
// catalogues), the About item and box, handlers by item name, the keyboard's way into the
// menus, and the bar outliving the windows that show it.

#include "i18n/Localization.h"
#include "i18n/Localized.h"
#include "i18n/LocalizedMenu.h"
#include "i18n/LocalizedMessage.h"
#include "tests/unit/WaitFor.h"
#include "ui/menus/AboutBox.h"
#include "ui/menus/CocoaMenu.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/MenuCommands.h"
#include "ui/menus/TrayIcon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

class TestMenuBar : public QObject {
    Q_OBJECT

private slots:
    // Builds one independent bar per language for the comparison tests. The main bar itself
    // follows the process language set in main().
    void initTestCase() {
        // main() put the process in Japanese, as LANGUAGE=ja does for a user.
        QCOMPARE(Localization::installTranslations(), QStringLiteral("ja"));
        // Qt's standard buttons follow (qt6-translations-l10n).
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
        // buildMenuBar returns a new bar, which the unique_ptr members own until the test object
        // goes away.
        english_.reset(buildMenuBar(QStringLiteral("en")));
        japanese_.reset(buildMenuBar(QStringLiteral("ja")));
        korean_.reset(buildMenuBar(QStringLiteral("ko")));
        // Four top-level menus: File, Edit, Window and Help, as the tree rows with parent
        // "MainMenuBar" show.
        QCOMPARE(english_->actions().size(), 4);
    }

    // Each row's tag is the item's object name, which tree() looks up. Separators have empty
    // texts, selector is empty for items not bound to one, and items counts the entries of a
    // submenu.
    void tree_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("japanese");
        QTest::addColumn<QString>("korean");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<int>("role");
        QTest::addColumn<QByteArray>("selector");
        QTest::addColumn<int>("items");

        const int none = QAction::NoRole;
        const QString bar = QStringLiteral("MainMenuBar");
        const QString file = QStringLiteral("FileMenu");
        const QString edit = QStringLiteral("EditMenu");
        const QString window = QStringLiteral("WindowMenu");
        const QString help = QStringLiteral("HelpMenu");
        // clang-format off
        QTest::newRow("FileMenu")        << bar << 0 << "&File" << "ファイル(&F)" << "파일(&F)" << "" << none << QByteArray() << 6;
        QTest::newRow("FileClose")       << file << 0 << "Close" << "閉じる" << "닫기" << "Ctrl+W" << none << QByteArray("performClose:") << 0;
        // AppAbout keeps its English text in every bar. Only localizeAboutMenu changes it, as
        // mainMenuBarInUserLanguage shows.
        QTest::newRow("AppAbout")        << file << 1 << "About" << "About" << "About" << "" << int(QAction::AboutRole) << QByteArray() << 0;
        QTest::newRow("FileSeparator1")  << file << 2 << "" << "" << "" << "" << none << QByteArray() << 0;
        QTest::newRow("FilePreferences") << file << 3 << "Preferences..." << "環境設定..." << "환경설정..." << "Ctrl+;" << int(QAction::PreferencesRole) << QByteArray() << 0;
        QTest::newRow("UntitledSeparator") << file << 4 << "" << "" << "" << "" << none << QByteArray() << 0;
        QTest::newRow("FileQuit")        << file << 5 << "Quit" << "終了" << "종료" << "Ctrl+Q" << int(QAction::QuitRole) << QByteArray() << 0;
        // Edit's 8 counts Undo, Redo, one separator, Cut, Copy, Paste, Delete and Select All.
        QTest::newRow("EditMenu")        << bar << 1 << "&Edit" << "編集(&E)" << "편집(&E)" << "" << none << QByteArray() << 8;
        QTest::newRow("EditUndo")        << edit << 0 << "&Undo" << "元に戻す(&U)" << "실행 취소(&U)" << "Ctrl+Z" << none << QByteArray("undo:") << 0;
        QTest::newRow("EditRedo")        << edit << 1 << "Redo" << "やり直す" << "다시 실행" << "Ctrl+Shift+Z" << none << QByteArray("redo:") << 0;
        QTest::newRow("EditSeparator1")  << edit << 2 << "" << "" << "" << "" << none << QByteArray() << 0;
        QTest::newRow("EditCut")         << edit << 3 << "Cut" << "切り取り" << "잘라내기" << "Ctrl+X" << none << QByteArray() << 0;
        QTest::newRow("EditCopy")        << edit << 4 << "Copy" << "コピー" << "복사" << "Ctrl+C" << none << QByteArray() << 0;
        QTest::newRow("EditPaste")       << edit << 5 << "Paste" << "貼り付け" << "붙여넣기" << "Ctrl+V" << none << QByteArray() << 0;
        QTest::newRow("EditClear")       << edit << 6 << "Delete" << "削除" << "삭제" << "" << none << QByteArray() << 0;
        QTest::newRow("EditSelectAll")   << edit << 7 << "Select All" << "すべてを選択" << "모두 선택" << "Ctrl+A" << none << QByteArray("selectAll:") << 0;
        QTest::newRow("WindowMenu")      << bar << 2 << "&Window" << "ウインドウ(&W)" << "창(&W)" << "" << none << QByteArray() << 4;
        QTest::newRow("WindowMinimize")  << window << 0 << "Minimize" << "最小化" << "최소화" << "Ctrl+M" << none << QByteArray("performMiniaturize:") << 0;
        QTest::newRow("WindowZoom")      << window << 1 << "Zoom" << "拡大/縮小" << "확대/축소" << "" << none << QByteArray("performZoom:") << 0;
        QTest::newRow("WindowSeparator1") << window << 2 << "" << "" << "" << "" << none << QByteArray() << 0;
        QTest::newRow("WindowBringAlltoFront") << window << 3 << "Bring All to Front" << "すべてを手前に移動" << "모두 앞으로 가져오기" << "" << none << QByteArray("arrangeInFront:") << 0;
        QTest::newRow("HelpMenu")        << bar << 3 << "&Help" << "ヘルプ(&H)" << "도움말(&H)" << "" << none << QByteArray() << 2;
        QTest::newRow("HelpManual")      << help << 0 << "Tovalin Dove Manual" << "Tovalin Dove マニュアル" << "Tovalin Dove 설명서" << "F1" << none << QByteArray() << 0;
        // Unlike AppAbout, the Help menu's About carries no special menu role.
        QTest::newRow("HelpAbout")       << help << 1 << "About" << "About" << "About" << "" << none << QByteArray() << 0;
        // clang-format on
    }

    // The tag names the item, so a mistyped tag fails at the first check. All three bars are
    // searched by the same name.
    void tree() {
        QFETCH(QString, parent);
        QFETCH(int, index);
        QFETCH(QString, english);
        QFETCH(QString, japanese);
        QFETCH(QString, korean);
        QFETCH(QString, shortcut);
        QFETCH(int, role);
        QFETCH(QByteArray, selector);
        QFETCH(int, items);
        const QString name = QString::fromLatin1(QTest::currentDataTag());

        QAction* item = menuItem(name, english_.get());
        QVERIFY(item);
        // GetParentOf returns the widget that holds the item inside the given bar, which is the
        // menu or, for top-level menus, the bar.
        QWidget* holder = CocoaMenu::GetParentOf(item, english_.get());
        QVERIFY(holder);
        QCOMPARE(holder->objectName(), parent);
        QCOMPARE(holder->actions().indexOf(item), index);
        // An item counts as a separator exactly when its English text is empty, so no titled item
        // may be a separator.
        QCOMPARE(item->isSeparator(), english.isEmpty());
        QCOMPARE(item->text(), english);
        QCOMPARE(menuItem(name, japanese_.get())->text(), japanese);
        QCOMPARE(menuItem(name, korean_.get())->text(), korean);
        QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
        QCOMPARE(int(item->menuRole()), role);
        const auto* bound = qobject_cast<CocoaMenu::CocoaMenuItem*>(item);
        // Plain QActions fail the cast and compare as an empty selector.
        QCOMPARE(bound ? bound->selector() : QByteArray(), selector);
        QCOMPARE(item->menu() ? item->menu()->actions().size() : 0, items);
    }

    void catalogue_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("japanese");
        QTest::addColumn<QString>("korean");
        using Text = QString (*)(const QString&);
        // Each entry is a function from a language code to its text, called once each for English,
        // Japanese and Korean.
        const auto row = [](const char* name, Text text) {
            QTest::newRow(name) << text(QStringLiteral("en")) << text(QStringLiteral("ja"))
                                << text(QStringLiteral("ko"));
        };
        row("kFound_in_clipboard_text", Localized::kFound_in_clipboard_text);
        row("kExp_Combining_Character", Localized::kExp_Combining_Character);
        row("kExp_Emoji_Modifier", Localized::kExp_Emoji_Modifier);
        row("kSave", Localized::kSave);
        row("kCancel", Localized::kCancel);
        row("kWarning_Combining_Characters", Localized::kWarning_Combining_Characters);
        row("kTovalin_Dove_Preferences", Localized::kTovalin_Dove_Preferences);
        row("kWarning_Emoji_Modifiers", Localized::kWarning_Emoji_Modifiers);
        row("kStart_at_login", Localized::kStart_at_login);
        row("kTip_command", Localized::kTip_command);
        row("kDescription", LocalizedAbout::kDescription);
        // The caution alert's additions and the settings window's new lines.
        row("kClipboard_Left_Unchanged", Localized::kClipboard_Left_Unchanged);
        row("kFound_At", Localized::kFound_At);
        row("kFound_More", Localized::kFound_More);
        row("kCaution_Choice", Localized::kCaution_Choice);
        row("kConvert_Anyway", Localized::kConvert_Anyway);
        row("kHot_Key_Label", Localized::kHot_Key_Label);
        row("kNote_Not_Registered", Localized::kNote_Not_Registered);
        row("kLang", LocalizedMenu::kLang);
    }

    // Every text the menus do not show has its Japanese and Korean translations, in the shape
    // of its English default (the alert's two lines, the bullets).
    void catalogue() {
        // A translation equal to English fails, so a text missing from a catalogue cannot pass
        // through the English fallback.
        QFETCH(QString, english);
        QFETCH(QString, japanese);
        QFETCH(QString, korean);
        QVERIFY(!english.isEmpty());
        for (const QString& translated : {japanese, korean}) {
            QVERIFY2(translated != english, qPrintable(english));
            // Line-break counts and the leading bullet must match the English default, so alerts
            // keep their layout in every language.
            QCOMPARE(translated.count(u'\n'), english.count(u'\n'));
            QCOMPARE(translated.startsWith(QStringLiteral("\u2022 ")),
                     english.startsWith(QStringLiteral("\u2022 ")));
        }
    }

    // Commands and paths in a message are units no line break splits; the plain text (standard
    // error, the clipboard) keeps their real characters.
    void messagesKeepCommandsAndPathsWhole() {
        // Only the arguments wrapped in literal() are marked as units; the rest of the message is
        // ordinary text.
        const QString message = QStringLiteral("Run %1 or edit %2.\nDone")
                                    .arg(Localization::literal("tovalin-dove --convert"),
                                         Localization::literal("/home/a b/x-y.pref"));
        QCOMPARE(Localization::plainText(message),
                 QStringLiteral("Run tovalin-dove --convert or edit /home/a b/x-y.pref.\nDone"));
        // In rich text, spaces inside units become no-break spaces, hyphens become U+2011
        // non-breaking hyphens, a word joiner follows each slash, and the line break becomes <br>.
        // Spaces outside the units stay ordinary.
        const QString html = Localization::richText(message);
        QCOMPARE(html,
                 QString::fromUtf16(u"Run tovalin\u2011dove\u00A0\u2011\u2011convert or edit "
                                    u"/\u2060home/\u2060a\u00A0b/\u2060x\u2011y.pref.<br>Done"));
        // The product's name is not split either.
        QCOMPARE(Localization::richText(QStringLiteral("Quit Tovalin Dove")),
                 QString::fromUtf16(u"Quit Tovalin\u00A0Dove"));
        // Every message that names a command does so as a unit.
        QVERIFY(LocalizedMessage::kWaylandShortcutHintLine().contains(
            Localization::literal("tovalin-dove --convert")));
        // The hint and the advice build their commands from literal(), so the plain contains()
        // check finds the unit.
        QVERIFY(LocalizedMessage::kShortcutAdviceSway("Super+F14", "bindsym Mod4+F14 exec x")
                    .contains(Localization::literal("bindsym Mod4+F14 exec x")));
        // kMissingSetting takes the file's path and the names of the missing settings.
        const QString missing =
            LocalizedMessage::kMissingSetting("/p/f.pref", {"FKey", "Modifiers"});
        QVERIFY(missing.contains(Localization::literal("/p/f.pref")));
        // Each setting is named, each as a unit of its own.
        QVERIFY(missing.contains(Localization::literal("\"FKey\"") + ", " +
                                 Localization::literal("\"Modifiers\"")));
    }

    void missingTranslationsFallBackToEnglish() {
        // A key found in no catalogue returns the default that was passed in.
        QCOMPARE(Localization::lookup("LocalizedMenu", "kNotInAnyCatalogue", "Fallback", "ja"),
                 QStringLiteral("Fallback"));
        // "fr" has no catalogue, so both lookups give English.
        QCOMPARE(LocalizedMenu::kFile(QStringLiteral("fr")), QStringLiteral("File"));
        QCOMPARE(Localized::kExp_Emoji_Modifier(QStringLiteral("fr")),
                 QStringLiteral("\u2022 Emoji Modifier detected."));
    }

    void aboutText_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        // English puts "About" first, while Japanese and Korean put their word after the name. The
        // name itself, with its accent, passes through unchanged.
        QTest::newRow("en") << "en"
                            << "About tovalin dové";
        QTest::newRow("ja") << "ja"
                            << "tovalin dové について";
        QTest::newRow("ko") << "ko"
                            << "tovalin dové 정보";
    }

    void aboutText() {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(aboutMenuText(QStringLiteral("tovalin dové"), language), expected);
    }

    // The program's own bar: titles in the user's language, About localized on request.
    void mainMenuBarInUserLanguage() {
        // The main bar was built in the process language, Japanese, set in main().
        QCOMPARE(menuItem(QStringLiteral("WindowMenu"))->text(), QStringLiteral("ウインドウ(&W)"));
        QAction* about = menuItem(QStringLiteral("AppAbout"));
        // About stays English until localizeAboutMenu runs. It then takes the Japanese form that
        // the aboutText table expects.
        QCOMPARE(about->text(), QStringLiteral("About"));
        localizeAboutMenu(QStringLiteral("tovalin dové"));
        QCOMPARE(about->text(), QStringLiteral("tovalin dové について"));
    }

    void handlersByItemName() {
        int about = 0, preferences = 0;
        // Each handler counts its calls and returns true.
        _ApplicationAddMenuHandlers([&] { return ++about > 0; }, [&] { return ++preferences > 0; });
        // The handlers capture locals by reference, so the guard unregisters them before those
        // locals go out of scope.
        const auto unregister = qScopeGuard([] { _ApplicationAddMenuHandlers({}, {}); });

        // Japanese titles, same names.
        menuItem(QStringLiteral("AppAbout"), japanese_.get())->trigger();
        // The Japanese bar's About reached the about handler, so handlers are matched by the
        // item's name, not by its translated text.
        QCOMPARE(about, 1);
        QCOMPARE(preferences, 0);
        // chooseMenuItem passes on the handler's true.
        QVERIFY(chooseMenuItem(menuItem(QStringLiteral("FilePreferences"), japanese_.get())));
        QCOMPARE(preferences, 1);
        // Neither handler covers EditCopy, and choosing it here gives false.
        QVERIFY(!chooseMenuItem(menuItem(QStringLiteral("EditCopy"), japanese_.get())));
    }

    void barOutlivesItsWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("mainWindow");
        QTest::newRow("closed, deleted on close") << "close" << false;
        QTest::newRow("deleted while shown") << "delete" << false;
        QTest::newRow("main window deleted while shown") << "delete" << true;
        QTest::newRow("hidden, then shown again") << "hide" << false;
    }

    // The shared bar attaches to a window only when that window shows. After the window closes, is
    // deleted or hides, the bar must survive, detached, as the same main bar with its menus still
    // under it.
    void barOutlivesItsWindow() {
        QFETCH(QString, how);
        QFETCH(bool, mainWindow);
        QPointer<QMenuBar> bar = MainMenuBar();
        QPointer<QWidget> window;
        if (mainWindow) {
            auto* main = new QMainWindow;
            main->setCentralWidget(new QLineEdit);
            window = main;
        } else {
            window = new QWidget;
            (new QVBoxLayout(window))->addWidget(new QLineEdit);
        }
        // The pointer is a QPointer, so deleting a window that is already gone is a delete of
        // null.
        const auto cleanup = qScopeGuard([&] { delete window; });
        embedMainMenuBar(window);
        QCOMPARE(bar->parentWidget(), nullptr); // not before the window shows
        window->show();
        QCOMPARE(bar->parentWidget(), window.data());
        QVERIFY(bar->isVisible());
        // The bar must sit above the window's content, not overlap it.
        QVERIFY(bar->geometry().top() < window->findChild<QLineEdit*>()->geometry().top());

        if (how == "close") {
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->close();
            // close() only schedules the deletion; sending the deferred-delete events now makes it
            // happen before the checks.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(window.isNull());
        } else if (how == "delete") {
            // Deleting the window would take its children with it, so the bar must be detached
            // before that happens.
            delete window;
        } else {
            window->hide();
        }
        QVERIFY(!bar.isNull());
        QCOMPARE(bar->parentWidget(), nullptr);
        QCOMPARE(MainMenuBar(), bar.data());
        // The File menu still has the bar as its parent, so the tree survived with it.
        QCOMPARE(menuItem(QStringLiteral("FileClose"))->parent()->parent(), bar.data());
        if (how == "hide") {
            // Showing the window again attaches the same bar again.
            window->show();
            QCOMPARE(bar->parentWidget(), window.data());
        }
    }

    // F10 opens the first menu, Alt with a title's underlined letter opens that menu, in the
    // window that shows the bar.
    void menusOpenFromTheKeyboard_data() {
        // Key sequences fit a column once registered with the meta-type system, which QKeySequence
        // already is.
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("menu");
        QTest::newRow("F10") << QKeySequence(Qt::Key_F10) << "FileMenu";
        QTest::newRow("Alt+E") << QKeySequence(Qt::ALT | Qt::Key_E) << "EditMenu";
        QTest::newRow("Alt+W") << QKeySequence(Qt::ALT | Qt::Key_W) << "WindowMenu";
    }

    void menusOpenFromTheKeyboard() {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, menu);
        // The bar is the process-wide main bar, so it outlives each row's window.
        QMenuBar* bar = MainMenuBar();
        auto window = std::make_unique<QWidget>();
        (new QVBoxLayout(window.get()))->addWidget(new QLineEdit);
        embedMainMenuBar(window.get());
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keySequence(window.get(), keys);
        // Menus are found by object name among the bar's children.
        auto* opened = bar->findChild<QMenu*>(menu);
        QVERIFY(opened);
        // The popup opens asynchronously, hence the wait.
        WAIT_VERIFY(opened->isVisible());
        QCOMPARE(bar->activeAction(), opened->menuAction());
        // Closing the menu keeps the next row from starting with it open.
        opened->close();
    }

    void aboutBoxFromMetadata() {
        // The version and the icon are set first, because the box is built from the application's
        // metadata when it is shown.
        QCoreApplication::setApplicationVersion(QStringLiteral("4.2.0"));
        installApplicationIcon();
        QVERIFY(!QGuiApplication::windowIcon().pixmap(32, 32).isNull());

        QPointer<QMessageBox> box = showAboutBox();
        // The guard removes the box if a check fails. After the OK click it finds the QPointer
        // null.
        const auto cleanup = qScopeGuard([&] { delete box; });
        QVERIFY(box && box->isVisible() && !box->isModal());
        // The title is the Japanese About form, because the process runs in Japanese.
        QCOMPARE(box->windowTitle(), QStringLiteral("Tovalin Dove について"));
        QVERIFY(box->text().contains(QStringLiteral("Tovalin Dove")));
        QVERIFY(box->text().contains(QStringLiteral("4.2.0")));
        // The description is HTML-escaped, because the box's text is rich text.
        QVERIFY(box->text().contains(LocalizedAbout::kDescription().toHtmlEscaped()));
        QVERIFY(!box->iconPixmap().isNull());
        // A second request returns the box already shown instead of opening another.
        QCOMPARE(showAboutBox(), box.data()); // one box at a time

        box->button(QMessageBox::Ok)->click();
        // The OK click schedules the box's deletion, and sending the deferred-delete events
        // carries it out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(box.isNull());
    }

private:
    // Bars built in initTestCase for English, Japanese and Korean, owned here and separate from
    // the main bar.
    std::unique_ptr<QMenuBar> english_;
    std::unique_ptr<QMenuBar> japanese_;
    std::unique_ptr<QMenuBar> korean_;
};

int main(int argc, char** argv) {
    // A Japanese user's session; the catalogue is the one built beside the tests.
    qputenv("LANGUAGE", "ja");
    // Offscreen unless a platform is already chosen, so the windows show and activate without a
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestMenuBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_menu_bar.moc"
