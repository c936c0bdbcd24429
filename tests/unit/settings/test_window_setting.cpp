// The settings window over fake hot-key services and a preference store in a temporary
// $XDG_CONFIG_HOME: opening from the live settings, Save, Cancel, the keyboard, a file that
// cannot be written, and a layout that fits its texts.

#include "hotkey/CopyWatcher.h"
#include "hotkey/Registration.h"
#include "keys/KeyCombination.h"
#include "platform/xdg/Autostart.h"
#include "prefs/LiveSettings.h"
#include "prefs/Preferences.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/unit/WaitFor.h"
#include "ui/menus/MainMenuBar.h"
#include "ui/menus/TrayIcon.h"
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/WindowSetting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cstdlib>
#include <memory>

namespace {

// init points the fake hot keys' log here and clears it after the first activation. Each test
// therefore sees only what its own Save causes, such as {"ungrab", "grab …"}.
QStringList events; // grabs and releases of the hot key, in order

// Window texts by key, standing in for a catalogue.
class Catalogue : public QTranslator {
public:
    explicit Catalogue(QHash<QString, QString> texts) : mTexts(std::move(texts)) {}
    // Returns an empty QString for any other context and for keys it does not hold. Qt then falls
    // back to the built-in text, which is why an empty Texts row shows the English window.
    QString translate(const char* context, const char* key, const char*, int) const override {
        return QLatin1String(context) == "Localized" ? mTexts.value(QLatin1String(key)) : QString();
    }
    // No .qm file is ever loaded. The base class would therefore report this translator as empty.
    bool isEmpty() const override { return false; }

private:
    // Keyed by the catalogue keys the window asks for, such as "kSave" or "kCancel".
    QHash<QString, QString> mTexts;
};

using Texts = QHash<QString, QString>;

// ticked() reports boxes in this order, whatever order they were ticked or stored in. For example,
// the live list {"control", "option", "shift", "command"} comes back as this list.
const QStringList kModifierNames{"command", "shift", "option", "control"};

// Looks the box up by object name. A name outside kModifierNames finds nothing and returns null,
// which the callers below then dereference.
QCheckBox* box(WindowSetting* w, const QString& modifier) {
    return w->findChild<QCheckBox*>("CheckBox_" + modifier);
}

// Lists names in kModifierNames order, not in tab order (command, option, control, shift).
// Expected lists in the tests follow it.
QStringList ticked(WindowSetting* w) {
    QStringList names;
    for (const QString& name : kModifierNames)
        if (box(w, name)->isChecked())
            names << name;
    return names;
}

// Unticks all four, then ticks the named boxes in the order given.
void tick(WindowSetting* w, const QStringList& names) {
    // Unticking all four first makes the result independent of what the window opened with.
    for (const QString& name : kModifierNames)
        box(w, name)->setChecked(false);
    // The order is kept, so rows like "all four in any order" can show that the stored order does
    // not follow the order of the clicks.
    for (const QString& name : names)
        box(w, name)->setChecked(true);
}

// Order and duplicates are kept both ways. This lets rows such as "command twice" put a repeated
// name into the live settings for the window to deal with.
std::vector<std::string> toList(const QStringList& names) {
    std::vector<std::string> list;
    for (const QString& n : names)
        list.push_back(n.toStdString());
    return list;
}

QStringList fromList(const std::vector<std::string>& list) {
    QStringList names;
    for (const std::string& n : list)
        names << QString::fromStdString(n);
    return names;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Lets Qt delete windows that closed; true when `w` is gone.
bool gone(const QPointer<WindowSetting>& w) {
    // WA_DeleteOnClose makes close() post a deferred delete. Sending the posted DeferredDelete
    // events for every receiver deletes the window now, which clears the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.isNull();
}

// Only visible WindowSetting top-levels count. The tests use this to check that a second
// instance() reuses the open window, and that no window outlives a test.
QList<WindowSetting*> openWindows() {
    QList<WindowSetting*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<WindowSetting*>(w); s && s->isVisible())
            windows << s;
    return windows;
}

// The offscreen platform says this whenever a shown window's fixed size changes (the menu
// bar joining it); X11 applies the new size. Everything else goes to Qt Test.
QtMessageHandler sQtTestHandler = nullptr;
// Installed only in initTestCase, after sQtTestHandler holds Qt Test's handler. The text must
// match exactly for the message to be dropped.
void quietOffscreenSizeHints(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
    if (text != QLatin1String("This plugin does not support propagateSizeHints()"))
        sQtTestHandler(type, context, text);
}

} // namespace

// initMain runs once before the application exists and initTestCase once before the first test.
// init and cleanup wrap every test. A fresh store, live settings and hot-key registration are
// wired to the window there, so each test opens WindowSetting::instance() from the same starting
// point.
class WindowSettingTest : public QObject {
    Q_OBJECT
    QTemporaryDir mConfig;
    // The window reads these when it is created and writes them on Save. Tests therefore change it
    // before calling instance(), never after.
    LiveSettings mLive;
    Fakes::Alerts mAlerts;
    Fakes::Hotkeys mHotkeys;
    // Held by pointer so that init can build a new registration for each test. cleanup destroys it
    // only after the windows are gone, because the window's save callback calls through it.
    std::unique_ptr<Hotkey::Registration> mRegistration;

    // The path follows $XDG_CONFIG_HOME, set in initTestCase, and the name given to
    // Preferences::Initialize.
    QString prefsFile() const { return Preferences::Prefs->prefsFile(); }

private slots:
    // Qt Test calls initMain before it constructs the application, so the platform choice still
    // takes effect. An existing QT_QPA_PLATFORM is left as it is, which lets the tests run on a
    // real display.
    static void initMain() {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    void initTestCase() {
        QVERIFY(mConfig.isValid());
        // Set before init first calls Preferences::Initialize, so the store is kept in the
        // temporary folder rather than the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(mConfig.path()));
        // Qt Test's own handler is kept, so that quietOffscreenSizeHints can forward to it and
        // cleanupTestCase can put it back.
        sQtTestHandler = qInstallMessageHandler(quietOffscreenSizeHints);
    }
    void cleanupTestCase() { qInstallMessageHandler(sQtTestHandler); }

    void init() {
        // Removes whatever the previous test stored, so the Load below finds no file and every
        // test starts from the defaults.
        QVERIFY(QDir(mConfig.path()).removeRecursively());
        Preferences::Initialize("tovalin-dove");
        QVERIFY(!Preferences::Prefs->Load()); // no file yet
        // By position: the combining-character warning, the emoji-modifier warning, FKey, then
        // Modifiers. cancelChangesNothing expects this F14 with command to be what a new window
        // shows.
        mLive = {true, true, "F14", {"command"}};
        mAlerts.errors.clear();
        mHotkeys.log = &events;
        mRegistration = std::make_unique<Hotkey::Registration>(
            Hotkey::Registration::Services{&mLive, &mHotkeys, &mAlerts});
        // Deactivating and then activating on Save is what puts "ungrab" and then a "grab …" entry
        // into events. The last service is left empty here; desktopKeyLineFollowsSave supplies it.
        WindowSetting::setServices({&mLive,
                                    &mAlerts,
                                    [this] {
                                        mRegistration->deactivate();
                                        mRegistration->activate();
                                    },
                                    {}});
        // A key is held before each test starts. The grab this logs is cleared at once, so no
        // expected list has to include it.
        mRegistration->activate();
        events.clear();
    }

    void cleanup() {
        // Closing posts each window's deletion, and the flush below carries it out.
        for (WindowSetting* w : openWindows())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Fails the test that left a window open, instead of letting that window show up in the
        // next test.
        QVERIFY(openWindows().isEmpty());
        // Reset only now: a window still open could call the save callback, which uses the
        // registration.
        mRegistration.reset();
    }

    // Also checks that Save, Cancel and Escape are the only ways out, since the window has a title
    // bar but no close, minimise or maximise buttons.
    void windowAndControls() {
        QPointer<WindowSetting> w = WindowSetting::instance();
        QVERIFY(w->isVisible());
        QVERIFY(w->isWindow());
        QCOMPARE(w->windowTitle(), QString("Tovalin Dove - Preferences"));
        QCOMPARE(w->windowModality(), Qt::NonModal);
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowFullscreenButtonHint)));
        // Equal minimum and maximum sizes make the window fixed in size.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        // The tests rely on this: gone() only turns true because closing deletes the window.
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));

        // Centred when created, before the window system adds its decorations: the frame's
        // corner sits where a frame of the content's size would be centred.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Counted in half pixels, so that an odd size, whose centre falls between two pixels,
        // is off by no more than the rounding of its corner in each direction.
        const QPoint corner = w->frameGeometry().topLeft();
        // Twice the offset between the window's centre and the area's centre. For an area at 0
        // with width 1920 and a window 301 wide, the centre falls at 809.5. A corner at 809 gives
        // 1618 + 301 − 1920 = −1, and a corner at 810 gives +1; both pass. The content width is
        // used rather than the frame width, because centring happens before decorations are added.
        const int offX = 2 * corner.x() + w->width() - (2 * area.left() + area.width());
        const int offY = 2 * corner.y() + w->height() - (2 * area.top() + area.height());
        QVERIFY2(std::abs(offX) <= 1 && std::abs(offY) <= 1,
                 qPrintable(QString("off by %1,%2 half pixels").arg(offX).arg(offY)));

        // Tab follows the reading order, from the first modifier to Save: the combination as
        // it reads (modifiers, then the key beside them), the switches, Cancel, Save. The label
        // and the separator take no focus. Focus starts on the first control.
        const QStringList tabOrder{"CheckBox_command",
                                   "CheckBox_option",
                                   "CheckBox_control",
                                   "CheckBox_shift",
                                   "PopupMenuFkey",
                                   "CheckBox_WarningCC",
                                   "CheckBox_WarningEM",
                                   "CheckBox_VariationSequences",
                                   "CheckBox_ComposeEveryCopy",
                                   "CheckBox_NotifyAfterConversion",
                                   "CheckBox_StartAtLogin",
                                   "PushButton2",
                                   "PushButton1"};
        // Walks the whole circular focus chain once, from CheckBox_command back to it. Only
        // widgets that take Tab focus are kept, so the menu bar, label and separator drop out.
        QStringList chain;
        QWidget* next = w->CheckBox_command();
        do {
            if (next->focusPolicy() & Qt::TabFocus)
                chain << next->objectName();
            next = next->nextInFocusChain();
        } while (next != w->CheckBox_command());
        QCOMPARE(chain, tabOrder);
        QCOMPARE(w->focusWidget(), w->CheckBox_command());

        // The modifier boxes keep the stored names with the key beside them, and name the
        // Linux key in a tooltip; a visible label names the combination for the key's pop-up.
        QCOMPARE(w->Label_Hotkey()->text(), QString("Hot key:"));
        QCOMPARE(w->Label_Hotkey()->buddy(), w->PopupMenuFkey());
        QCOMPARE(w->CheckBox_command()->text(), QString("command (Super)"));
        QCOMPARE(w->CheckBox_option()->text(), QString("option (Alt)"));
        QCOMPARE(w->CheckBox_control()->text(), QString("control (Ctrl)"));
        QCOMPARE(w->CheckBox_shift()->text(), QString("shift (Shift)"));
        QCOMPARE(w->CheckBox_command()->toolTip(), QString("Super key"));
        QCOMPARE(w->CheckBox_option()->toolTip(), QString("Alt key"));
        QCOMPARE(w->CheckBox_control()->toolTip(), QString("Ctrl key"));
        QCOMPARE(w->CheckBox_shift()->toolTip(), QString("Shift key"));

        QCOMPARE(w->PushButton1()->text(), QString("Save"));
        QVERIFY(w->PushButton1()->isDefault());
        QCOMPARE(w->PushButton2()->text(), QString("Cancel"));
        QCOMPARE(w->CheckBox_WarningCC()->text(), QString("Warn about leftover combining marks"));
        QCOMPARE(w->CheckBox_WarningEM()->text(), QString("Warn about emoji skin-tone modifiers"));
        QCOMPARE(w->CheckBox_VariationSequences()->text(),
                 QString("Write Compatibility Ideographs as Variation Sequences"));
        QCOMPARE(w->CheckBox_ComposeEveryCopy()->text(), QString("Compose Every Copy"));
        QCOMPARE(w->CheckBox_NotifyAfterConversion()->text(),
                 QString("Notify after each conversion"));
        QCOMPARE(w->CheckBox_StartAtLogin()->text(), QString("Start at login"));
        // Row n holds F(n+1). opensWithLiveSettings relies on this, for example F14 at row 13.
        QCOMPARE(w->PopupMenuFkey()->count(), 20);
        for (int row = 0; row < 20; ++row)
            QCOMPARE(w->PopupMenuFkey()->itemText(row), QString("F%1").arg(row + 1));
        QCOMPARE(w->Separator1()->frameShape(), QFrame::HLine);
        // Finds children at any depth but checks only those placed directly on the content widget.
        // CautionNoModifier is left out because it stays hidden while a modifier is ticked.
        for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively))
            if (c->parentWidget() == w->PushButton1()->parentWidget() &&
                c != w->CautionNoModifier())
                QVERIFY2(c->isEnabled() && c->isVisible(), qPrintable(c->objectName()));
    }

    // MainMenuBar() returns one bar, which every window takes into its layout's menu-bar slot
    // above the content. Deleting a window leaves the bar alive and unparented, ready for the next
    // window.
    void sharesTheMenuBar() {
        QPointer<QMenuBar> bar = MainMenuBar();
        QPointer<WindowSetting> w = WindowSetting::instance();
        QCOMPARE(w->layout()->menuBar(), bar.data());
        QVERIFY(bar->isVisible());
        // The bar lies entirely above the content, so it never covers a control.
        QVERIFY(bar->geometry().bottom() < w->PushButton1()->parentWidget()->geometry().top());
        w->PushButton2()->click();
        QVERIFY(gone(w));
        QVERIFY(bar);
        QCOMPARE(bar->parentWidget(), nullptr);
        QCOMPARE(WindowSetting::instance()->layout()->menuBar(), bar.data());
    }

    // Base places in a 300×381 content area with 20-pixel margins. The two modifier rows are 26
    // apart (46, 72), and the key pop-up sits one pixel above the second row (71). The switches
    // step by 29 from 123. Cancel (98 + 90 = 188) ends before Save starts at 200, and Save and the
    // pop-up both end at 280, which is 300 − 20.
    void baseGeometry_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QRect>("rect");
        using namespace SettingsLayout;
        QTest::newRow("Label_Hotkey") << int(Label_Hotkey) << QRect(20, 20, 260, 20);
        QTest::newRow("CheckBox_command") << int(CheckBox_command) << QRect(20, 46, 95, 20);
        QTest::newRow("CheckBox_option") << int(CheckBox_option) << QRect(118, 46, 75, 20);
        QTest::newRow("CheckBox_control") << int(CheckBox_control) << QRect(20, 72, 95, 20);
        QTest::newRow("CheckBox_shift") << int(CheckBox_shift) << QRect(118, 72, 75, 20);
        QTest::newRow("PopupMenuFkey") << int(PopupMenuFkey) << QRect(200, 71, 80, 20);
        QTest::newRow("Separator1") << int(Separator1) << QRect(20, 104, 260, 4);
        QTest::newRow("CheckBox_WarningCC") << int(CheckBox_WarningCC) << QRect(20, 123, 260, 20);
        QTest::newRow("CheckBox_WarningEM") << int(CheckBox_WarningEM) << QRect(20, 152, 260, 20);
        QTest::newRow("CheckBox_VariationSequences")
            << int(CheckBox_VariationSequences) << QRect(20, 181, 260, 20);
        QTest::newRow("CheckBox_ComposeEveryCopy")
            << int(CheckBox_ComposeEveryCopy) << QRect(20, 210, 260, 20);
        QTest::newRow("CheckBox_NotifyAfterConversion")
            << int(CheckBox_NotifyAfterConversion) << QRect(20, 239, 260, 20);
        QTest::newRow("CheckBox_StartAtLogin")
            << int(CheckBox_StartAtLogin) << QRect(20, 268, 260, 20);
        QTest::newRow("CautionNoModifier") << int(CautionNoModifier) << QRect(20, 297, 260, 32);
        QTest::newRow("PushButton2") << int(PushButton2) << QRect(98, 341, 90, 20);
        QTest::newRow("PushButton1") << int(PushButton1) << QRect(200, 341, 80, 20);
    }
    void baseGeometry() {
        QFETCH(int, control);
        QFETCH(QRect, rect);
        // Controls that fit in their places keep exactly those places.
        SettingsLayout::Sizes small;
        // Every control asks for only 1×1, so each fits its base place and the arrangement must
        // return exactly those places.
        small.fill(QSize(1, 1));
        const SettingsLayout::Arrangement a = SettingsLayout::arrange(small);
        // rects is indexed by the SettingsLayout enumerators, hence the int column.
        QCOMPARE(a.rects[control], rect);
        // 381 is Save's row (341 + 20) plus the 20-pixel bottom margin.
        QCOMPARE(a.content, QSize(300, 381));
    }

    // With the style's real sizes and long or Japanese texts, every control gets the room
    // its text needs, none overlaps another, and the arrangement stays.
    void controlsFitTheirTexts_data() {
        QTest::addColumn<Texts>("texts");
        // An empty catalogue translates nothing, so this row measures the built-in English texts.
        QTest::newRow("English") << Texts{};
        QTest::newRow("long texts") << Texts{
            {"kSave", "Save these settings now"},
            {"kCancel", "Cancel and forget the changes"},
            {"kWarning_Combining_Characters",
             "Warn me about combining characters left over in the clipboard text"},
            {"kWarning_Emoji_Modifiers", "Warn me about emoji skin-tone modifiers in the text"},
            {"kTovalin_Dove_Preferences", "Tovalin Dove - Preferences (long)"}};
        QTest::newRow("Japanese") << Texts{
            {"kSave", "保存"},
            {"kCancel", "キャンセル"},
            {"kWarning_Combining_Characters", "結合文字が残っていたら警告する"},
            {"kWarning_Emoji_Modifiers", "絵文字の肌色修飾子を警告する"},
            {"kTovalin_Dove_Preferences", "Tovalin Dove - 環境設定"}};
    }
    void controlsFitTheirTexts() {
        QFETCH(Texts, texts);
        // Installed before the window is created, so the window is built with these texts. The
        // guard removes the catalogue even when a failed QCOMPARE returns early, which keeps it
        // out of later tests.
        Catalogue catalogue(texts);
        QCoreApplication::installTranslator(&catalogue);
        const auto removeCatalogue =
            qScopeGuard([&] { QCoreApplication::removeTranslator(&catalogue); });
        WindowSetting* w = WindowSetting::instance();
        // Confirms that the catalogue reached the window; otherwise this row would only measure
        // English again.
        if (!texts.isEmpty())
            QCOMPARE(w->PushButton2()->text(), texts["kCancel"]);

        const QList<QWidget*> controls{w->PushButton1(),
                                       w->PushButton2(),
                                       w->CheckBox_WarningCC(),
                                       w->CheckBox_WarningEM(),
                                       w->CheckBox_VariationSequences(),
                                       w->CheckBox_ComposeEveryCopy(),
                                       w->CheckBox_NotifyAfterConversion(),
                                       w->CheckBox_StartAtLogin(),
                                       w->CheckBox_command(),
                                       w->CheckBox_option(),
                                       w->CheckBox_control(),
                                       w->CheckBox_shift(),
                                       w->PopupMenuFkey(),
                                       w->Separator1(),
                                       w->Label_Hotkey(),
                                       w->CautionNoModifier()};
        // The controls' parent. It may grow past the base 300×381 when texts need more room, but
        // never shrink below it.
        const QWidget* content = w->PushButton1()->parentWidget();
        QVERIFY(content->width() >= 300 && content->height() >= 381);
        // For the base 300×381 this runs from x 20 to 279 and y 19 to 360. Save's right edge (200
        // + 80 − 1 = 279) meets it, which the last checks require.
        const QRect inner = content->rect().adjusted(20, 19, -20, -20);
        for (QWidget* c : controls) {
            const QRect r = c->geometry();
            QVERIFY2(inner.contains(r), qPrintable(c->objectName()));
            // The separator and the caution are exempt from the size-hint check only; they must
            // still lie inside and overlap nothing.
            if (c != w->Separator1() && c != w->CautionNoModifier()) {
                QVERIFY2(r.width() >= c->sizeHint().width() && r.height() >= c->sizeHint().height(),
                         qPrintable(c->objectName()));
            }
            // Compares every pair of the sixteen controls. Their geometries share one parent, so
            // the rectangles are comparable.
            for (QWidget* other : controls)
                QVERIFY2(c == other || !r.intersects(other->geometry()),
                         qPrintable(c->objectName() + " overlaps " + other->objectName()));
        }
        const auto g = [](QWidget* c) { return c->geometry(); };
        // Rows from top to bottom, columns from left to right, Cancel before Save; the key
        // beside the second row of modifiers; the caution just above the buttons.
        QVERIFY(g(w->Label_Hotkey()).bottom() < g(w->CheckBox_command()).top());
        QVERIFY(g(w->CheckBox_command()).bottom() < g(w->CheckBox_control()).top());
        QVERIFY(g(w->CheckBox_option()).bottom() < g(w->PopupMenuFkey()).top());
        // Holds exactly, as in the base places (71 against 72), even when longer texts move
        // things.
        QCOMPARE(g(w->PopupMenuFkey()).top(), g(w->CheckBox_shift()).top() - 1);
        QVERIFY(g(w->CheckBox_control()).bottom() < g(w->Separator1()).top());
        QVERIFY(g(w->Separator1()).bottom() < g(w->CheckBox_WarningCC()).top());
        const QList<QWidget*> column{w->CheckBox_WarningCC(),
                                     w->CheckBox_WarningEM(),
                                     w->CheckBox_VariationSequences(),
                                     w->CheckBox_ComposeEveryCopy(),
                                     w->CheckBox_NotifyAfterConversion(),
                                     w->CheckBox_StartAtLogin(),
                                     w->CautionNoModifier(),
                                     w->PushButton1()};
        // Each control of the column must end before the next one begins; a failure names the
        // upper one.
        for (qsizetype i = 0; i + 1 < column.size(); ++i)
            QVERIFY2(g(column[i]).bottom() < g(column[i + 1]).top(),
                     qPrintable(column[i]->objectName()));
        QCOMPARE(g(w->CheckBox_option()).left(), g(w->CheckBox_shift()).left());
        QVERIFY(g(w->CheckBox_shift()).right() < g(w->PopupMenuFkey()).left());
        QVERIFY(g(w->PushButton2()).right() < g(w->PushButton1()).left());
        // Save and the pop-up share the right margin whatever the texts' lengths.
        QCOMPARE(g(w->PushButton1()).right(), inner.right());
        QCOMPARE(g(w->PopupMenuFkey()).right(), inner.right());
    }

    // Only "F1" to "F20" select a row, at the number minus one. Anything else selects none,
    // whether a zero, a number past 20, a fraction, an exponent, extra text, lower case or an
    // empty key. Modifier names match exactly, a repeated name ticks once, and other names are
    // ignored.
    void opensWithLiveSettings_data() {
        QTest::addColumn<QString>("fkey");
        QTest::addColumn<QStringList>("modifiers");
        QTest::addColumn<bool>("warnings");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("ticked");
        QTest::newRow("F14 with command")
            << "F14" << QStringList{"command"} << true << 13 << QStringList{"command"};
        QTest::newRow("shift then command") << "F14" << QStringList{"shift", "command"} << false
                                            << 13 << QStringList{"command", "shift"};
        QTest::newRow("command twice")
            << "F3" << QStringList{"command", "command"} << true << 2 << QStringList{"command"};
        QTest::newRow("all four, reversed")
            << "F1" << QStringList{"control", "option", "shift", "command"} << false << 0
            << kModifierNames;
        QTest::newRow("other names skipped")
            << "F19" << QStringList{"Command", " shift", "alt", ""} << true << 18 << QStringList{};
        QTest::newRow("no modifiers") << "F10" << QStringList{} << true << 9 << QStringList{};
        QTest::newRow("stored empty text")
            << "F10" << QStringList{""} << true << 9 << QStringList{};
        QTest::newRow("F20, the last row")
            << "F20" << QStringList{"option"} << true << 19 << QStringList{"option"};
        // Keys with no row select none: the pop-up shows the key as it is (see
        // unshownValuesAreSavedBack).
        QTest::newRow("F0") << "F0" << QStringList{} << true << -1 << QStringList{};
        QTest::newRow("F21") << "F21" << QStringList{} << true << -1 << QStringList{};
        QTest::newRow("no number") << "Fx" << QStringList{} << true << -1 << QStringList{};
        QTest::newRow("empty") << "" << QStringList{} << true << -1 << QStringList{};
        QTest::newRow("huge") << "F1e300" << QStringList{} << true << -1 << QStringList{};
        QTest::newRow("F0.5") << "F0.5" << QStringList{} << true << -1 << QStringList{};
        QTest::newRow("F14.9") << "F14.9" << QStringList{} << true << -1 << QStringList{};
        QTest::newRow("trailing text") << "F7 key" << QStringList{} << true << -1 << QStringList{};
        QTest::newRow("lower case") << "f14" << QStringList{} << true << -1 << QStringList{};
    }
    void opensWithLiveSettings() {
        QFETCH(QString, fkey);
        QFETCH(QStringList, modifiers);
        QFETCH(bool, warnings);
        QFETCH(int, row);
        QFETCH(QStringList, ticked);
        // Set before instance(), because the window reads the live settings only when it is
        // created.
        mLive = {warnings, !warnings, fkey.toStdString(), toList(modifiers)};
        WindowSetting* w = WindowSetting::instance();
        QCOMPARE(w->PopupMenuFkey()->currentIndex(), row);
        // The QFETCH above declares a local named ticked, so the helper has to be reached through
        // the global namespace.
        QCOMPARE(::ticked(w), ticked);
        QCOMPARE(w->CheckBox_WarningCC()->isChecked(), warnings);
        QCOMPARE(w->CheckBox_WarningEM()->isChecked(), !warnings);
    }

    // storedModifiers is the comma-joined form written to the file and to the live settings, in
    // kModifierNames order without repeats. grab is the one entry the re-registration logs after
    // "ungrab".
    void save_data() {
        QTest::addColumn<QStringList>("opened");  // live Modifiers when the window opens
        QTest::addColumn<QStringList>("tickNow"); // boxes ticked before Save, in this order
        QTest::addColumn<int>("row");             // -1: left as opened (F14)
        QTest::addColumn<bool>("warnCC");
        QTest::addColumn<bool>("warnEM");
        QTest::addColumn<QString>("storedModifiers");
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QString>("grab");
        // Not a modifier name. It marks rows where tick() is skipped, so the boxes stay as the
        // window set them from "opened".
        const QStringList asOpened{"<as opened>"};
        QTest::newRow("shift, command as opened")
            << QStringList{"shift", "command"} << asOpened << -1 << true << true << "command,shift"
            << "F14"
            << "grab 107/768";
        // Opened with a repeated name: the box is ticked once and the name is stored once.
        QTest::newRow("command twice written once")
            << QStringList{"command", "command"} << asOpened << -1 << true << false << "command"
            << "F14"
            << "grab 107/256";
        QTest::newRow("none ticked")
            << QStringList{"command"} << QStringList{} << -1 << false << true << ""
            << "F14"
            << "grab 107/0";
        QTest::newRow("all four in any order")
            << QStringList{} << QStringList{"control", "option", "shift", "command"} << -1 << false
            << false << "command,shift,option,control"
            << "F14"
            << "grab 107/6912";
        QTest::newRow("first row")
            << QStringList{"command"} << asOpened << 0 << true << true << "command"
            << "F1"
            << "grab 122/256";
        QTest::newRow("last row") << QStringList{"command"} << QStringList{"option"} << 19 << true
                                  << true << "option"
                                  << "F20"
                                  << "grab 90/2048";
    }
    void save() {
        QFETCH(QStringList, opened);
        QFETCH(QStringList, tickNow);
        QFETCH(int, row);
        QFETCH(bool, warnCC);
        QFETCH(bool, warnEM);
        QFETCH(QString, storedModifiers);
        QFETCH(QString, storedKey);
        QFETCH(QString, grab);
        // Only Modifiers changes, so FKey stays at init's F14. A row of −1 therefore saves "F14".
        mLive.Modifiers = toList(opened);
        QPointer<WindowSetting> w = WindowSetting::instance();
        if (tickNow != QStringList{"<as opened>"})
            tick(w, tickNow);
        if (row >= 0)
            w->PopupMenuFkey()->setCurrentIndex(row);
        w->CheckBox_WarningCC()->setChecked(warnCC);
        w->CheckBox_WarningEM()->setChecked(warnEM);
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);

        // Splitting "" would give {""}, not an empty list, so the empty case is handled on its
        // own.
        const QStringList liveModifiers =
            storedModifiers.isEmpty() ? QStringList{} : storedModifiers.split(',');
        QCOMPARE(fromList(mLive.Modifiers), liveModifiers);
        QCOMPARE(QString::fromStdString(mLive.FKey), storedKey);
        QCOMPARE(mLive.IsWarningCombiningCharacters, warnCC);
        QCOMPARE(mLive.IsWarningEmojiModifiers, warnEM);
        const QJsonObject file = QJsonDocument::fromJson(fileBytes(prefsFile())).object();
        QCOMPARE(file, (QJsonObject{{"Modifiers", storedModifiers},
                                    {"FKey", storedKey},
                                    {"IsWarningCombiningCharacters", warnCC},
                                    {"IsWarningEmojiModifiers", warnEM}}));
        // One re-registration only, produced by the save callback set in init.
        QCOMPARE(events, (QStringList{"ungrab", grab}));
        QVERIFY(mAlerts.errors.isEmpty());
        // Save closes the window, and the deferred delete has removed it.
        QVERIFY(gone(w));

        // The next window reads the live settings afresh.
        WindowSetting* again = WindowSetting::instance();
        QCOMPARE(ticked(again), liveModifiers);
        QCOMPARE(again->PopupMenuFkey()->currentText(), storedKey);
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<bool>("escapeKey");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }
    void cancelChangesNothing() {
        QFETCH(bool, escapeKey);
        // Writes a real file first, so that "unchanged" is a comparison of bytes rather than of
        // two missing files.
        Preferences::Prefs->Set("FKey", "F14");
        QVERIFY(Preferences::Prefs->Save());
        const QByteArray before = fileBytes(prefsFile());
        const LiveSettings live = mLive;

        QPointer<WindowSetting> w = WindowSetting::instance();
        tick(w, kModifierNames);
        w->PopupMenuFkey()->setCurrentIndex(3);
        w->CheckBox_WarningCC()->setChecked(false);
        w->CheckBox_WarningEM()->setChecked(false);
        // Escape goes to a focused check box, not the window, to show that it cancels from inside
        // the controls.
        if (escapeKey)
            QTest::keyClick(w->CheckBox_shift(), Qt::Key_Escape);
        else
            QTest::mouseClick(w->PushButton2(), Qt::LeftButton);

        QVERIFY(gone(w));
        QCOMPARE(fromList(mLive.Modifiers), fromList(live.Modifiers));
        QCOMPARE(mLive.FKey, live.FKey);
        QCOMPARE(mLive.IsWarningCombiningCharacters, live.IsWarningCombiningCharacters);
        QCOMPARE(mLive.IsWarningEmojiModifiers, live.IsWarningEmojiModifiers);
        QCOMPARE(fileBytes(prefsFile()), before);
        // Cancel does not re-register the key, so nothing is logged.
        QCOMPARE(events, QStringList{});
        WindowSetting* again = WindowSetting::instance();
        // What init put into the live settings, unaffected by the edits that were cancelled.
        QCOMPARE(ticked(again), QStringList{"command"});
        QCOMPARE(again->PopupMenuFkey()->currentIndex(), 13);
    }

    // Return presses Save unless Cancel has the focus; Escape presses Cancel.
    void keys_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("saves");
        QTest::newRow("Return on a check box") << "CheckBox_shift" << int(Qt::Key_Return) << true;
        QTest::newRow("Enter on the pop-up") << "PopupMenuFkey" << int(Qt::Key_Enter) << true;
        QTest::newRow("Return on Save") << "PushButton1" << int(Qt::Key_Return) << true;
        QTest::newRow("Return on Cancel") << "PushButton2" << int(Qt::Key_Return) << false;
        QTest::newRow("Escape on Save") << "PushButton1" << int(Qt::Key_Escape) << false;
        QTest::newRow("Escape on the pop-up") << "PopupMenuFkey" << int(Qt::Key_Escape) << false;
    }
    void keys() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, saves);
        QPointer<WindowSetting> w = WindowSetting::instance();
        // Row 4 is F5, so a save shows as F5 and a cancel leaves init's F14.
        w->PopupMenuFkey()->setCurrentIndex(4);
        QTest::keyClick(w->findChild<QWidget*>(focus), Qt::Key(key));
        // Every row closes the window, whether by Save or by Cancel.
        QVERIFY(gone(w));
        QCOMPARE(QString::fromStdString(mLive.FKey), saves ? "F5" : "F14");
    }

    void preferencesWhileOpenKeepsEdits() {
        WindowSetting* w = WindowSetting::instance();
        tick(w, {"option"});
        w->PopupMenuFkey()->setCurrentIndex(7);
        // Changed after opening: if instance() read the live settings again, the pop-up would move
        // off row 7.
        mLive.FKey = "F2"; // the open step must not run again
        QCOMPARE(WindowSetting::instance(), w);
        QCOMPARE(openWindows(), QList<WindowSetting*>{w});
        QCOMPARE(ticked(w), QStringList{"option"});
        QCOMPARE(w->PopupMenuFkey()->currentIndex(), 7);
    }

    // After an open step that stopped at a missing setting: the window opens with the values
    // it is given (the usable stored ones and the defaults) and names the setting, once per
    // problem: a Save settles it.
    void opensWithUsableSettingsAfterAMissingOne() {
        // The live settings are left empty on purpose. The window must take its values from
        // openNextWith, not from here.
        mLive = {false, false, "", {}}; // what the stopped open step left
        // The first argument is the values to open with; the second lists the names of the
        // settings that were unusable.
        WindowSetting::openNextWith({false, true, "F14", {"command", "shift"}},
                                    {"FKey", "Modifiers"});
        QPointer<WindowSetting> w = WindowSetting::instance();
        QCOMPARE(ticked(w), (QStringList{"command", "shift"}));
        QCOMPARE(w->PopupMenuFkey()->currentText(), QString("F14"));
        QVERIFY(!w->CheckBox_WarningCC()->isChecked());
        QVERIFY(w->CheckBox_WarningEM()->isChecked());
        QVERIFY(!w->NoteMissingSetting()->isHidden());
        // Every setting that was unusable is named, not only the first.
        QVERIFY2(w->NoteMissingSetting()->text().contains("\"FKey\", \"Modifiers\""),
                 qPrintable(w->NoteMissingSetting()->text()));
        // Cancel leaves the problem as it was: the next window says it again.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(gone(w));
        w = WindowSetting::instance();
        // Cancel settled nothing, so the second window gets the same values and note again.
        QVERIFY(!w->NoteMissingSetting()->isHidden());
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(mLive.FKey), QString("F14"));
        QCOMPARE(fromList(mLive.Modifiers), (QStringList{"command", "shift"}));
        QVERIFY(gone(w));
        w = WindowSetting::instance();
        // Once Save has stored the settings, a new window shows no note.
        QVERIFY(w->NoteMissingSetting()->isHidden());
    }

    // A live value the window has no control for is shown as it is (no row) and saved back
    // unchanged, never replaced by one the user did not choose; a row chosen replaces it.
    void unshownValuesAreSavedBack_data() {
        // A key that selects no row is kept exactly as stored unless a row is chosen. Modifier
        // names that match no box are kept in their stored order, after the ticked known names.
        QTest::addColumn<QString>("fkey");
        QTest::addColumn<QStringList>("modifiers");
        QTest::addColumn<int>("chooseRow"); // -1: the pop-up left alone
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QString>("storedModifiers");
        QTest::newRow("F21 kept") << "F21" << QStringList{"command"} << -1 << "F21"
                                  << "command";
        QTest::newRow("F21 replaced by a chosen row")
            << "F21" << QStringList{"command"} << 4 << "F5"
            << "command";
        QTest::newRow("lower-case key kept") << "f14" << QStringList{} << -1 << "f14"
                                             << "";
        QTest::newRow("unknown modifier kept after the ticked ones")
            << "F14" << QStringList{"super", "shift"} << -1 << "F14"
            << "shift,super";
        QTest::newRow("names in another case kept")
            << "F14" << QStringList{"Command", "command+shift"} << -1 << "F14"
            << "Command,command+shift";
    }
    void unshownValuesAreSavedBack() {
        QFETCH(QString, fkey);
        QFETCH(QStringList, modifiers);
        QFETCH(int, chooseRow);
        QFETCH(QString, storedKey);
        QFETCH(QString, storedModifiers);
        mLive.FKey = fkey.toStdString();
        mLive.Modifiers = toList(modifiers);
        QPointer<WindowSetting> w = WindowSetting::instance();
        // For a key with no row, the pop-up selects nothing and shows the stored text as its
        // placeholder.
        if (!Keys::parseFunctionKeyName(mLive.FKey)) {
            QCOMPARE(w->PopupMenuFkey()->currentIndex(), -1);
            QCOMPARE(w->PopupMenuFkey()->placeholderText(), fkey);
        }
        if (chooseRow >= 0)
            w->PopupMenuFkey()->setCurrentIndex(chooseRow);
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QVERIFY(gone(w));
        QCOMPARE(QString::fromStdString(mLive.FKey), storedKey);
        // joinModifiers gives the same comma form that the file is expected to hold.
        QCOMPARE(Preferences::joinModifiers(mLive.Modifiers), storedModifiers);
        const QJsonObject file = QJsonDocument::fromJson(fileBytes(prefsFile())).object();
        QCOMPARE(file.value("FKey").toString(), storedKey);
        QCOMPARE(file.value("Modifiers").toString(), storedModifiers);
    }

    // A stored F20 goes through the store, the live settings and the window unchanged.
    void storedF20RoundTrip() {
        // Starts from a full set of defaults, so that only the key and the modifiers differ from
        // them.
        Preferences::storeDefaults(*Preferences::Prefs);
        Preferences::Prefs->Set("FKey", "F20");
        Preferences::Prefs->Set("Modifiers", "shift,control");
        QVERIFY(Preferences::Prefs->Save());
        // Re-initialising and loading reads the values back from the file rather than from the
        // store's memory.
        Preferences::Initialize("tovalin-dove");
        QVERIFY(Preferences::Prefs->Load());
        // F20 and these two names must count as usable, or the open step would stop at them.
        QVERIFY(Preferences::unusableSettings(*Preferences::Prefs).isEmpty());
        Preferences::loadLiveSettings(*Preferences::Prefs, mLive);

        QPointer<WindowSetting> w = WindowSetting::instance();
        QCOMPARE(w->PopupMenuFkey()->currentText(), QString("F20"));
        QCOMPARE(ticked(w), (QStringList{"shift", "control"}));
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QVERIFY(gone(w));
        // Shift and control together, with F20; the log comes from the save callback.
        QCOMPARE(events, (QStringList{"ungrab", "grab 90/4608"}));
        const QJsonObject file = QJsonDocument::fromJson(fileBytes(prefsFile())).object();
        QCOMPARE(file.value("FKey").toString(), QString("F20"));
        // The file keeps the same order that was set, "shift,control".
        QCOMPARE(file.value("Modifiers").toString(), QString("shift,control"));
    }

    // No modifier ticked: a caution line names the key that every program would lose, and it
    // goes away with the first modifier.
    void cautionWithoutAModifier() {
        QPointer<WindowSetting> w = WindowSetting::instance();
        QVERIFY(w->CautionNoModifier()->isHidden());
        const int height = w->height();
        const QPoint unticked = w->CheckBox_command()->mapTo(w, QPoint());
        // With command still ticked, ticking and unticking option never leaves the boxes empty, so
        // the caution stays hidden.
        w->CheckBox_option()->setChecked(true);
        w->CheckBox_option()->setChecked(false);
        QVERIFY(w->CautionNoModifier()->isHidden());
        w->CheckBox_command()->setChecked(false);
        QVERIFY(!w->CautionNoModifier()->isHidden());
        QVERIFY2(w->CautionNoModifier()->text().contains("F14 alone"),
                 qPrintable(w->CautionNoModifier()->text()));
        // Row 4 is F5: the caution follows the pop-up while the window is open.
        w->PopupMenuFkey()->setCurrentIndex(4);
        QVERIFY(w->CautionNoModifier()->text().contains("F5 alone"));
        // Nothing moves, nor does the window grow: the line has its row above Save and Cancel.
        QCOMPARE(w->height(), height);
        QCOMPARE(w->CheckBox_command()->mapTo(w, QPoint()), unticked);
        QVERIFY(w->CautionNoModifier()->geometry().bottom() < w->PushButton1()->geometry().top());
        QVERIFY(w->CautionNoModifier()->geometry().top() >
                w->CheckBox_StartAtLogin()->geometry().bottom());
        // Saving it is allowed all the same.
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        // A key with no modifier is still registered on Save.
        QCOMPARE(events, (QStringList{"ungrab", "grab 96/0"}));
    }

    // Where the desktop holds the key, a line names the key it holds and where to change it,
    // follows the desktop while the window is open, and stays after Save: the desktop keeps
    // its key whatever the window proposed.
    void desktopTriggerLine() {
        // Set before the window opens, so the line is shown from the start.
        mRegistration->setDesktopTrigger("Meta+Tools");
        QPointer<WindowSetting> w = WindowSetting::instance();
        auto* line = w->findChild<QLabel*>("DesktopTrigger");
        QVERIFY(line);
        QVERIFY(!line->isHidden());
        QVERIFY2(line->text().contains("Meta+Tools") && line->text().contains("change it in"),
                 qPrintable(line->text()));
        mRegistration->setDesktopTrigger("Meta+Launch (7)");
        QVERIFY2(line->text().contains("Meta+Launch (7)"), qPrintable(line->text()));
        // An empty trigger hides the line in the open window.
        mRegistration->setDesktopTrigger({});
        QVERIFY(line->isHidden());
        mRegistration->setDesktopTrigger("Meta+Tools");
        w->PopupMenuFkey()->setCurrentIndex(4);
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        // Save re-registers the key but leaves the desktop's trigger as it was.
        QCOMPARE(mRegistration->desktopTrigger(), std::string("Meta+Tools"));
        // A window opened later shows it at once; none without it.
        QVERIFY(!WindowSetting::instance()->findChild<QLabel*>("DesktopTrigger")->isHidden());
        // Closing and flushing the deletion makes the next instance() a new window, which reads
        // the trigger as it is at that moment.
        WindowSetting::instance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mRegistration->setDesktopTrigger({});
        QVERIFY(WindowSetting::instance()->findChild<QLabel*>("DesktopTrigger")->isHidden());
    }

    // The switches the tray menu holds are in the window too: it opens with them as they are,
    // and Save sets them, stores the ones changed and leaves the tray's items in step.
    void traySwitches_data() {
        // before is the switch's state when the window opens; the test clicks it once and expects
        // the opposite after Save.
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("before");
        QTest::newRow("variation sequences on") << "CheckBox_VariationSequences" << false;
        QTest::newRow("variation sequences off") << "CheckBox_VariationSequences" << true;
        QTest::newRow("compose every copy on") << "CheckBox_ComposeEveryCopy" << false;
        QTest::newRow("compose every copy off") << "CheckBox_ComposeEveryCopy" << true;
        QTest::newRow("notification on") << "CheckBox_NotifyAfterConversion" << false;
        QTest::newRow("notification off") << "CheckBox_NotifyAfterConversion" << true;
        QTest::newRow("start at login on") << "CheckBox_StartAtLogin" << false;
        QTest::newRow("start at login off") << "CheckBox_StartAtLogin" << true;
    }
    void traySwitches() {
        QFETCH(QString, box);
        QFETCH(bool, before);
        // Reads each switch where it is kept: three in the live settings, and start at login from
        // the autostart state.
        const auto state = [&]() -> bool {
            if (box == "CheckBox_VariationSequences")
                return mLive.IsWritingVariationSequences;
            if (box == "CheckBox_NotifyAfterConversion")
                return mLive.NotifyAfterConversion;
            if (box == "CheckBox_ComposeEveryCopy")
                return mLive.IsComposingEveryCopy;
            return Platform::XdgAutostart::isEnabled();
        };
        // Every switch starts off except the one under test, which takes before. The file should
        // then hold only that switch's key.
        mLive.IsWritingVariationSequences = box == "CheckBox_VariationSequences" && before;
        mLive.IsComposingEveryCopy = box == "CheckBox_ComposeEveryCopy" && before;
        mLive.NotifyAfterConversion = box == "CheckBox_NotifyAfterConversion" && before;
        QString error;
        // A failure to change the autostart state gives its reason in error, shown in the message.
        QVERIFY2(
            Platform::XdgAutostart::setEnabled(box == "CheckBox_StartAtLogin" && before, &error),
            qPrintable(error));

        QPointer<WindowSetting> w = WindowSetting::instance();
        auto* check = w->findChild<QCheckBox*>(box);
        QCOMPARE(check->isChecked(), before);
        // Clicks near the left edge, on the box itself, rather than at the centre of the wide
        // control.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        // Ticking alone changes nothing until Save.
        QCOMPARE(state(), before); // nothing before Save
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QVERIFY(gone(w));
        QCOMPARE(state(), !before);
        QVERIFY(mAlerts.errors.isEmpty());

        const QJsonObject file = QJsonDocument::fromJson(fileBytes(prefsFile())).object();
        QCOMPARE(file.value("IsWritingVariationSequences").toBool(),
                 mLive.IsWritingVariationSequences);
        // Save writes only the switch that changed; the keys of the others stay out of the file.
        QCOMPARE(file.contains("IsWritingVariationSequences"),
                 box == "CheckBox_VariationSequences");
        QCOMPARE(file.contains("NotifyAfterConversion"), box == "CheckBox_NotifyAfterConversion");
        QCOMPARE(file.contains("IsComposingEveryCopy"), box == "CheckBox_ComposeEveryCopy");
        QCOMPARE(file.value("IsComposingEveryCopy").toBool(), mLive.IsComposingEveryCopy);
        // The tray menu's items follow the new states after Save.
        QCOMPARE(variationSequencesAction()->isChecked(), mLive.IsWritingVariationSequences);
        QCOMPARE(composeEveryCopyAction()->isChecked(), mLive.IsComposingEveryCopy);
        QCOMPARE(startAtLoginAction()->isChecked(), Platform::XdgAutostart::isEnabled());

        // The next window shows them as they are now.
        w = WindowSetting::instance();
        QCOMPARE(w->findChild<QCheckBox*>(box)->isChecked(), !before);
        // Leaves start at login off for the tests that follow.
        QVERIFY(Platform::XdgAutostart::setEnabled(false, &error));
    }

    // Where the clipboard cannot be watched, Compose Every Copy is off in the window and the tray
    // menu alike, and their tooltips say why.
    void composeEveryCopyWhereNothingCanBeWatched() {
        // The watcher is built with a reason and no services. While it exists, the window shows
        // Compose Every Copy as unavailable, with that reason in its tooltip.
        const Hotkey::CopyWatcher watcher({&mLive, nullptr, nullptr}, "no data control here.");
        QPointer<WindowSetting> w = WindowSetting::instance();
        QVERIFY(!w->CheckBox_ComposeEveryCopy()->isEnabled());
        QCOMPARE(w->CheckBox_ComposeEveryCopy()->toolTip(),
                 QString("Not available on this desktop: no data control here."));
        QAction* item = composeEveryCopyAction();
        // The tray item is not updated by itself; it is given the same reason through
        // enableComposeEveryCopy.
        enableComposeEveryCopy(item, Hotkey::composeEveryCopyUnavailable());
        QVERIFY(!item->isEnabled());
        QCOMPARE(item->toolTip(), w->CheckBox_ComposeEveryCopy()->toolTip());
        w->PushButton2()->click();
        QVERIFY(gone(w));
        // An empty reason enables the shared tray item again for later tests.
        enableComposeEveryCopy(item, {});
        QVERIFY(item->isEnabled());
    }

    // While the hot key is not registered, the window names the combination that could not be
    // registered; a registration that succeeds takes the line away.
    void namesTheCombinationNotRegistered() {
        // The guard clears the state even when a check below returns early, so later windows show
        // no note.
        WindowSetting::setRegistrationState("Super+F14", false);
        const auto reset = qScopeGuard([] { WindowSetting::setRegistrationState({}, true); });
        QPointer<WindowSetting> w = WindowSetting::instance();
        QVERIFY(!w->NoteNotRegistered()->isHidden());
        QVERIFY2(w->NoteNotRegistered()->text().contains("Super+F14 could not be registered"),
                 qPrintable(w->NoteNotRegistered()->text()));
        QVERIFY(w->NoteNotRegistered()->geometry().bottom() <
                w->PushButton1()->parentWidget()->geometry().top());
        // A successful registration hides the note in the window that is already open.
        WindowSetting::setRegistrationState("Super+F14", true);
        QVERIFY(w->NoteNotRegistered()->isHidden());
    }

    void unwritableFileIsReportedAndKeyStillTaken() {
        // A folder at the file's path makes the write fail.
        QVERIFY(QDir().mkpath(prefsFile())); // a folder where the file should be
        QPointer<WindowSetting> w = WindowSetting::instance();
        tick(w, {"shift", "command"});
        w->PopupMenuFkey()->setCurrentIndex(4);
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);

        // Exactly one alert, naming the file, the store's own reason and that the key holds only
        // until the program quits.
        QCOMPARE(mAlerts.errors.size(), 1);
        const QString message = mAlerts.errors.first();
        QVERIFY2(message.contains(prefsFile()), qPrintable(message));
        QVERIFY(!Preferences::Prefs->lastSaveReason().isEmpty());
        QVERIFY2(message.contains(Preferences::Prefs->lastSaveReason()), qPrintable(message));
        QVERIFY2(message.contains("until Tovalin Dove quits"), qPrintable(message));
        // The key is registered even though the write failed.
        QCOMPARE(events, (QStringList{"ungrab", "grab 96/768"}));
        // The live settings take the new key regardless of the failed write.
        QCOMPARE(QString::fromStdString(mLive.FKey), QString("F5"));
        QVERIFY(gone(w));
    }

    void desktopKeyLineFollowsSave_data() {
        // An empty answer means the desktop holds nothing of the program's, and the line is
        // hidden.
        QTest::addColumn<QString>("answer"); // what the desktop holds once the key is saved
        QTest::newRow("nothing of the program's") << QString();
        QTest::newRow("bound") << QString("sway converts the clipboard on Shift+F5: bindsym ...");
        QTest::newRow("refused") << QString("The desktop did not take Shift+F5 (no sway)");
    }
    void desktopKeyLineFollowsSave() {
        QFETCH(QString, answer);
        QString holds = QStringLiteral("GNOME converts the clipboard on Super+F14");
        // Replaces the services set in init. On Save the callback changes what the query returns;
        // init sets the services afresh before the next test.
        WindowSetting::setServices(
            {&mLive, &mAlerts, [&] { holds = answer; }, [&holds] { return holds; }});
        QPointer<WindowSetting> w = WindowSetting::instance();
        QVERIFY(w->NoteDesktopKey()->isVisible());
        // The window shows the query's text as soon as it opens.
        QCOMPARE(w->NoteDesktopKey()->text(), holds);
        tick(w, {"shift"});
        w->PopupMenuFkey()->setCurrentIndex(4);
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QVERIFY(gone(w));

        w = WindowSetting::instance();
        // The next window asks again and shows the line only when the answer has text.
        QCOMPARE(w->NoteDesktopKey()->isVisible(), !answer.isEmpty());
        if (!answer.isEmpty())
            QCOMPARE(w->NoteDesktopKey()->text(), answer);
    }
};

// Builds a QApplication, which the widgets need, after calling initMain.
QTEST_MAIN(WindowSettingTest)
#include "test_window_setting.moc"
