// Which keysym each function key sends on a keymap, and the desktop bindings written for it:
// a binding that names a keysym the key does not send never fires.

#include "platform/keymap/Keymap.h"

#include <QTest>

using Keys::KeyCombination;
using Keys::Modifier;
using Keys::ModifierSet;
using Platform::Keymap;

// Registering ModifierSet lets bindings_data use it as a column type and bindings read it back
// with QFETCH.
Q_DECLARE_METATYPE(ModifierSet)

namespace {

// The default keymap with F13 .. F20 sending F13 .. F20, as some layouts and keyboards have it.
constexpr const char* kFunctionKeysAsNamed = R"xkb(xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols {
        include "pc+us+inet(evdev)"
        replace key <FK13> { [ F13 ] };
        replace key <FK14> { [ F14 ] };
        replace key <FK15> { [ F15 ] };
        replace key <FK16> { [ F16 ] };
        replace key <FK17> { [ F17 ] };
        replace key <FK18> { [ F18 ] };
        replace key <FK19> { [ F19 ] };
        replace key <FK20> { [ F20 ] };
    };
};
)xkb";

// "default" compiles XKB's default rules, and any other name compiles kFunctionKeysAsNamed. A
// keymap that fails to compile ends the whole run with qFatal, so no row is ever compared against
// an empty keymap. Each call compiles afresh, so the rows share no keymap state.
Keymap keymapNamed(const QString& name) {
    const std::optional<Keymap> keymap =
        name == "default" ? Keymap::fromDefaultRules() : Keymap::fromText(kFunctionKeysAsNamed);
    if (!keymap)
        qFatal("the keymap \"%s\" does not compile", qPrintable(name));
    return *keymap;
}

} // namespace

class KeymapTest : public QObject {
    Q_OBJECT

private slots:
    // This runs once before any row, so every later keymapNamed("default") call sees the variables
    // already unset.
    void initTestCase() {
        // The defaults are XKB's own, not this machine's choice.
        for (const char* name : {"XKB_DEFAULT_RULES", "XKB_DEFAULT_MODEL", "XKB_DEFAULT_LAYOUT",
                                 "XKB_DEFAULT_VARIANT", "XKB_DEFAULT_OPTIONS"})
            qunsetenv(name);
    }

    // Every function key's keycode (evdev + 8) and what it sends: on the default keymap F13 ..
    // F20 send media keysyms, F19 none at all.
    void keysyms_data() {
        QTest::addColumn<QString>("keymap");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("keycode");
        QTest::addColumn<QString>("keysym");
        // These are indexed by key - 1. The empty entry at index 18 is F19, which sends no keysym
        // on the default keymap.
        const QStringList defaults = {
            "F1",
            "F2",
            "F3",
            "F4",
            "F5",
            "F6",
            "F7",
            "F8",
            "F9",
            "F10",
            "F11",
            "F12",
            "XF86Tools",
            "XF86Launch5",
            "XF86Launch6",
            "XF86Launch7",
            "XF86Launch8",
            "XF86Launch9",
            "",
            "XF86AudioMicMute",
        };
        // Each value is the evdev code plus 8. F1 is evdev 59, giving 67. F13 is 183, giving 191.
        // F19 gives 197, the 0xc5 that GNOME gets in bindings_data.
        const QList<int> keycodes = {67, 68, 69,  70,  71,  72,  73,  74,  75,  76,
                                     95, 96, 191, 192, 193, 194, 195, 196, 197, 198};
        // Each loop indexes both lists by key - 1, so kFunctionKeyCount must not exceed their 20
        // entries. Each key gets one row per keymap, with the row name saying which keymap.
        for (int key = 1; key <= Keys::kFunctionKeyCount; ++key)
            QTest::addRow("default F%d", key)
                << "default" << key << keycodes[key - 1] << defaults[key - 1];
        for (int key = 1; key <= Keys::kFunctionKeyCount; ++key)
            QTest::addRow("as named F%d", key)
                << "as named" << key << keycodes[key - 1] << QStringLiteral("F%1").arg(key);
    }
    void keysyms() {
        QFETCH(QString, keymap);
        QFETCH(int, key);
        // The result of make is dereferenced without a check, so every row's key and modifiers
        // must be a combination make accepts.
        const KeyCombination keys = *KeyCombination::make(key, {});
        const Keys::PhysicalKey physical = keymapNamed(keymap).physicalKey(keys);
        // QTEST compares against the current row's column of that name, so each row needs no
        // QFETCH for the expected values.
        QTEST(int(physical.xkbKeycode), "keycode");
        QTEST(QString::fromStdString(physical.keysymName), "keysym");
    }

    // The bindings GNOME, sway and the desktop portal get: by the keysym the key sends; by its
    // keycode when it sends none (the portal, which has no keycodes, by the key's name).
    void bindings_data() {
        QTest::addColumn<QString>("keymap");
        QTest::addColumn<int>("key");
        QTest::addColumn<ModifierSet>("modifiers");
        QTest::addColumn<QString>("gnome");
        QTest::addColumn<QString>("sway");
        QTest::addColumn<QString>("portal");
        const ModifierSet super{Modifier::Command};
        const ModifierSet allFour{Modifier::Command, Modifier::Shift, Modifier::Option,
                                  Modifier::Control};
        // On the default keymap F14 sends XF86Launch5, so all three bindings name that keysym
        // rather than F14.
        QTest::newRow("defaults") << "default" << 14 << super << "<Super>XF86Launch5"
                                  << "bindsym Mod4+XF86Launch5"
                                  << "LOGO+XF86Launch5";
        // Each desktop writes the four modifiers in its own order and spelling: Super is Mod4 for
        // sway and LOGO for the portal, and Alt is Mod1 for sway.
        QTest::newRow("all four, F13")
            << "default" << 13 << allFour << "<Control><Alt><Shift><Super>XF86Tools"
            << "bindsym Ctrl+Mod1+Shift+Mod4+XF86Tools"
            << "CTRL+ALT+SHIFT+LOGO+XF86Tools";
        // With no keysym to name, GNOME takes the keycode in hex (0xc5) and sway takes it in
        // decimal through bindcode (197). The portal, having no keycodes, names the key itself.
        QTest::newRow("F19 sends nothing") << "default" << 19 << super << "<Super>0xc5"
                                           << "bindcode Mod4+197"
                                           << "LOGO+F19";
        QTest::newRow("F20, shift")
            << "default" << 20 << ModifierSet{Modifier::Shift} << "<Shift>XF86AudioMicMute"
            << "bindsym Shift+XF86AudioMicMute"
            << "SHIFT+XF86AudioMicMute";
        QTest::newRow("ctrl F9") << "default" << 9 << ModifierSet{Modifier::Control}
                                 << "<Control>F9"
                                 << "bindsym Ctrl+F9"
                                 << "CTRL+F9";
        QTest::newRow("no modifier") << "default" << 1 << ModifierSet{} << "F1"
                                     << "bindsym F1"
                                     << "F1";
        // On the as-named keymap the keysym matches the key's name, so bindsym works for every key
        // here, F19 included.
        QTest::newRow("F14 sends F14") << "as named" << 14 << super << "<Super>F14"
                                       << "bindsym Mod4+F14"
                                       << "LOGO+F14";
        QTest::newRow("F19 sends F19")
            << "as named" << 19 << ModifierSet{Modifier::Option} << "<Alt>F19"
            << "bindsym Mod1+F19"
            << "ALT+F19";
    }
    void bindings() {
        QFETCH(QString, keymap);
        QFETCH(int, key);
        QFETCH(ModifierSet, modifiers);
        const KeyCombination keys = *KeyCombination::make(key, modifiers);
        const Keys::PhysicalKey physical = keymapNamed(keymap).physicalKey(keys);
        QTEST(QString::fromStdString(keys.gnomeAccelerator(physical)), "gnome");
        QTEST(QString::fromStdString(keys.swayBinding(physical)), "sway");
        QTEST(QString::fromStdString(keys.portalTrigger(physical)), "portal");
    }

    // Text that does not parse and an empty string both yield no keymap, rather than a keymap with
    // nothing in it.
    void textThatIsNoKeymap() {
        QVERIFY(!Keymap::fromText("xkb_keymap { this is not one };"));
        QVERIFY(!Keymap::fromText(""));
    }
};

QTEST_GUILESS_MAIN(KeymapTest)
#include "test_keymap.moc"
