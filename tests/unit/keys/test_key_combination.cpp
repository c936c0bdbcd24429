// The key combination: reading the preference file's names, the Mac codes of the key tables,
// and writing the combination in each spelling the program hands out.

#include "keys/KeyCombination.h"

#include <QTest>

using Keys::KeyCombination;
using Keys::Modifier;
using Keys::ModifierSet;

// Registering ModifierSet with the meta-type system lets addColumn, newRow and QFETCH carry it
// through QTest's variant-based rows. Without it the modifier columns below would not compile.
Q_DECLARE_METATYPE(ModifierSet)

namespace {

// The Keys parsers take standard strings, so each QString is converted with toStdString, which
// yields UTF-8. Order and duplicates are kept, because the rows test exactly those cases.
std::vector<std::string> toList(const QStringList& names) {
    std::vector<std::string> list;
    for (const QString& n : names)
        list.push_back(n.toStdString());
    return list;
}

// Every modifier, shared by the rows of several tables. The "all four, any order" row compares
// this set against names parsed in reverse order, so set equality ignores order.
const ModifierSet kAllFour{Modifier::Command, Modifier::Shift, Modifier::Option, Modifier::Control};

} // namespace

// Each slot that has a _data partner runs once per newRow. QFETCH and QTEST read that row's
// columns by name.
class KeyCombinationTest : public QObject {
    Q_OBJECT

private slots:
    // Only the exact spelling "F" followed by plain ASCII decimal digits from 1 to 20 is accepted.
    // The key column uses 0 to mean refused, and 0 is never a valid key (see
    // onlyFunctionKeysOneToTwenty).
    void functionKeyNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key"); // 0: no function key
        QTest::newRow("F1") << "F1" << 1;
        QTest::newRow("F9") << "F9" << 9;
        QTest::newRow("F14") << "F14" << 14;
        QTest::newRow("F20") << "F20" << 20;
        QTest::newRow("F21") << "F21" << 0;
        QTest::newRow("F0") << "F0" << 0;
        QTest::newRow("leading zero") << "F014" << 0;
        QTest::newRow("lower case") << "f14" << 0;
        QTest::newRow("leading blank") << " F14" << 0;
        QTest::newRow("trailing blank") << "F14 " << 0;
        QTest::newRow("trailing line break") << "F14\n" << 0;
        QTest::newRow("sign") << "F+14" << 0;
        QTest::newRow("fraction") << "F14.0" << 0;
        QTest::newRow("F alone") << "F" << 0;
        QTest::newRow("empty") << "" << 0;
        // Twenty digits exceed the 19 that fit in a signed 64-bit integer. The row demands a
        // refusal rather than a wrapped value that might land inside 1 to 20.
        QTest::newRow("huge") << "F99999999999999999999" << 0;
        // U+FF11 and U+FF14 are the fullwidth forms of 1 and 4. A Unicode-aware digit test would
        // read them as 14, so this row holds the parser to ASCII digits.
        QTest::newRow("fullwidth digits") << QString::fromUtf8("F\uFF11\uFF14") << 0;
        // toStdString keeps the embedded NUL, giving a four-byte string. Code that stopped at the
        // terminator would see "F14", and the row requires a refusal instead.
        QTest::newRow("NUL after the name") << QString("F14") + QChar(0) << 0;
    }
    void functionKeyNames() {
        QFETCH(QString, name);
        QFETCH(int, key);
        // value_or(0) folds a refusal into the table's 0, so accepted and refused names share one
        // comparison.
        const std::optional<int> parsed = Keys::parseFunctionKeyName(name.toStdString());
        QCOMPARE(parsed.value_or(0), key);
        // Dereferencing make's result here relies on every accepted key being in range. The exact
        // match with the input is why spellings such as "F014" must be refused: they could never
        // be written back.
        if (parsed) // and back: the name is the one a key writes
            QCOMPARE(QString::fromStdString(KeyCombination::make(*parsed, {})->functionKeyName()),
                     name);
    }

    // An unknown or differently spelled entry refuses the whole list. Duplicates collapse into one
    // modifier. Both an empty list and a lone empty string mean no modifiers.
    void modifierNames_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<ModifierSet>("modifiers");
        QTest::newRow("command") << QStringList{"command"} << true
                                 << ModifierSet{Modifier::Command};
        QTest::newRow("all four, any order")
            << QStringList{"control", "option", "shift", "command"} << true << kAllFour;
        QTest::newRow("duplicates count once")
            << QStringList{"shift", "shift"} << true << ModifierSet{Modifier::Shift};
        QTest::newRow("empty list") << QStringList{} << true << ModifierSet{};
        // A list holding one empty string, as an empty stored text reads back, counts as no
        // modifiers rather than as an unknown name.
        QTest::newRow("the stored empty text") << QStringList{""} << true << ModifierSet{};
        // The empty string is accepted only as the whole list. Next to a real name it spoils the
        // list like any unknown word.
        QTest::newRow("an empty name among others")
            << QStringList{"command", ""} << false << ModifierSet{};
        QTest::newRow("the Linux name") << QStringList{"super"} << false << ModifierSet{};
        QTest::newRow("capital") << QStringList{"Command"} << false << ModifierSet{};
        QTest::newRow("joined with +") << QStringList{"command+shift"} << false << ModifierSet{};
        QTest::newRow("leading space")
            << QStringList{"command", " shift"} << false << ModifierSet{};
        QTest::newRow("trailing space") << QStringList{"option "} << false << ModifierSet{};
        QTest::newRow("one unknown spoils the list")
            << QStringList{"command", "shift", "hyper"} << false << ModifierSet{};
    }
    // Besides the modifier parser, this checks that KeyCombination::parse succeeds with the valid
    // key "F14" exactly when the names do. With the out-of-range "F21" it fails even for a usable
    // list.
    void modifierNames() {
        QFETCH(QStringList, names);
        QFETCH(bool, usable);
        QFETCH(ModifierSet, modifiers);
        const std::optional<ModifierSet> parsed = Keys::parseModifierNames(toList(names));
        QCOMPARE(parsed.has_value(), usable);
        // The optional is only dereferenced for rows that expect a value.
        if (usable)
            QVERIFY(*parsed == modifiers);
        // A whole combination needs both halves.
        QCOMPARE(KeyCombination::parse("F14", toList(names)).has_value(), usable);
        QVERIFY(!KeyCombination::parse("F21", toList(names)));
    }

    // Each row gives one combination in every spelling the class produces, plus its stored names.
    // The outputs use a fixed modifier order of Ctrl, Alt, Shift, then the command key, whatever
    // order the set was built in. Option becomes Alt, ALT or Mod1, and Command becomes Super,
    // Meta, LOGO or Mod4.
    void spellings_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<ModifierSet>("modifiers");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("kde");
        QTest::addColumn<QString>("portal");
        QTest::addColumn<QString>("gnome");
        QTest::addColumn<QString>("sway");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("defaults") << 14 << ModifierSet{Modifier::Command} << "Super+F14"
                                  << "Meta+F14"
                                  << "LOGO+F14"
                                  << "<Super>F14"
                                  << "Mod4+F14" << QStringList{"command"};
        // Stored names come out as command, shift, option, control. That order differs from the
        // labels' Ctrl-first order, and the QStringList comparison is order-sensitive.
        QTest::newRow("all four") << 5 << kAllFour << "Ctrl+Alt+Shift+Super+F5"
                                  << "Ctrl+Alt+Shift+Meta+F5"
                                  << "CTRL+ALT+SHIFT+LOGO+F5"
                                  << "<Control><Alt><Shift><Super>F5"
                                  << "Ctrl+Mod1+Shift+Mod4+F5"
                                  << QStringList{"command", "shift", "option", "control"};
        QTest::newRow("shift and control")
            << 20 << ModifierSet{Modifier::Shift, Modifier::Control} << "Ctrl+Shift+F20"
            << "Ctrl+Shift+F20"
            << "CTRL+SHIFT+F20"
            << "<Control><Shift>F20"
            << "Ctrl+Shift+F20" << QStringList{"shift", "control"};
        // With no modifiers every spelling is the bare key name. The stored list is empty here,
        // although parsing also accepts a list holding one empty string.
        QTest::newRow("none") << 1 << ModifierSet{} << "F1"
                              << "F1"
                              << "F1"
                              << "F1"
                              << "F1" << QStringList{};
    }
    // QTEST compares each spelling with the column of the same name. The last check feeds the
    // stored form back through parse, and the two optionals are compared whole.
    void spellings() {
        QFETCH(int, key);
        QFETCH(ModifierSet, modifiers);
        const std::optional<KeyCombination> keys = KeyCombination::make(key, modifiers);
        QVERIFY(keys);
        QTEST(QString::fromStdString(keys->label()), "label");
        QTEST(QString::fromStdString(keys->kdeLabel()), "kde");
        QTEST(QString::fromStdString(keys->portalTrigger()), "portal");
        QTEST(QString::fromStdString(keys->gnomeAccelerator()), "gnome");
        QTEST(QString::fromStdString(keys->swayKeys()), "sway");
        QStringList stored;
        // Names are collected in the order preferenceNames yields them, so that order is part of
        // what the "stored" column pins down.
        for (const std::string& name : keys->preferenceNames())
            stored << QString::fromStdString(name);
        QTEST(stored, "stored");
        // What is stored reads back as the same combination.
        QVERIFY(KeyCombination::parse(keys->functionKeyName(), keys->preferenceNames()) == keys);
    }

    // The other services' views of the modifiers: X11's core bits (Super on Mod4, Alt on
    // Mod1), Qt's flags and the key tables' Mac bits.
    void modifierMasks_data() {
        // The Qt flags are stored as int and the Mac mask as qint64 so that each fits a plain
        // column. x11Modifiers and macModifierMask are converted to the same types before
        // comparison.
        QTest::addColumn<ModifierSet>("modifiers");
        QTest::addColumn<int>("x11");
        QTest::addColumn<int>("qt");
        QTest::addColumn<qint64>("mac");
        QTest::newRow("none") << ModifierSet{} << 0 << int(Qt::NoModifier) << qint64(0);
        QTest::newRow("command") << ModifierSet{Modifier::Command} << 64 << int(Qt::MetaModifier)
                                 << qint64(256);
        QTest::newRow("option") << ModifierSet{Modifier::Option} << 8 << int(Qt::AltModifier)
                                << qint64(2048);
        // 64|1|8|4 is 77 in X11 core bits. The Mac value 6912 is 256 + 2048 + 4608, so the shift
        // and control bits together must supply 4608.
        QTest::newRow("all four") << kAllFour << (64 | 1 | 8 | 4)
                                  << int(Qt::MetaModifier | Qt::ShiftModifier | Qt::AltModifier |
                                         Qt::ControlModifier)
                                  << qint64(6912);
    }
    // The key is fixed at F14 because the masks depend only on the modifiers. The dereference
    // relies on make accepting key 14 with every set in the table.
    void modifierMasks() {
        QFETCH(ModifierSet, modifiers);
        const KeyCombination keys = *KeyCombination::make(14, modifiers);
        QTEST(int(keys.x11Modifiers()), "x11");
        QTEST(int(keys.qtModifiers().toInt()), "qt");
        QTEST(qint64(keys.macModifierMask()), "mac");
    }

    // The key tables' Mac codes and back; codes the tables do not give make no combination.
    void macCodes_data() {
        // A key code and a modifier mask are accepted only when the code belongs to a function key
        // and every mask bit belongs to one of the four modifiers. The key column gives the
        // expected function key, or 0 for no combination.
        QTest::addColumn<qint64>("keyCode");
        QTest::addColumn<qint64>("mask");
        QTest::addColumn<int>("key"); // 0: none
        QTest::newRow("F14 with command") << qint64(107) << qint64(256) << 14;
        QTest::newRow("F1") << qint64(122) << qint64(0) << 1;
        QTest::newRow("F20, all four") << qint64(90) << qint64(6912) << 20;
        QTest::newRow("the A key") << qint64(0) << qint64(256) << 0;
        QTest::newRow("another key") << qint64(36) << qint64(0) << 0;
        // 256 | 1024 is 1280. The stray 1024 bit refuses the whole pair instead of being dropped.
        QTest::newRow("a bit of no modifier") << qint64(107) << qint64(256 | 1024) << 0;
    }
    // For accepted pairs, macKeyCode and macModifierMask must give back exactly the codes that
    // were read, so the mapping round-trips. For refused pairs the comparison falls back to 0.
    void macCodes() {
        QFETCH(qint64, keyCode);
        QFETCH(qint64, mask);
        QFETCH(int, key);
        const std::optional<KeyCombination> keys = KeyCombination::fromMacCodes(keyCode, mask);
        QCOMPARE(keys ? keys->functionKey() : 0, key);
        if (keys) {
            QCOMPARE(qint64(keys->macKeyCode()), keyCode);
            QCOMPARE(qint64(keys->macModifierMask()), mask);
        }
    }

    // The range is checked at its edges: 0 and kFunctionKeyCount + 1 are refused, while 1 and
    // kFunctionKeyCount are accepted.
    void onlyFunctionKeysOneToTwenty() {
        QVERIFY(!KeyCombination::make(0, {}));
        QVERIFY(KeyCombination::make(1, {}));
        QVERIFY(KeyCombination::make(Keys::kFunctionKeyCount, {}));
        QVERIFY(!KeyCombination::make(Keys::kFunctionKeyCount + 1, {}));
    }
};

// No application object is created, because these tests use only value types, strings and flags,
// and no widgets.
QTEST_APPLESS_MAIN(KeyCombinationTest)
#include "test_key_combination.moc"
