// The key kglobalaccel is given for a hot key on Plasma 6: it must be the one KWin 6 makes of
// the key's keysym, or the key the user presses finds no shortcut.
#include "platform/portal/KdeShortcutKey.h"

#include <QKeySequence>
#include <QTest>

// Registering the type lets a ModifierSet serve as a QTest data column; addColumn and QFETCH need
// a known metatype.
Q_DECLARE_METATYPE(Keys::ModifierSet)

class TestKdeShortcutKey : public QObject {
    Q_OBJECT
private slots:
    // A qtKey of 0 means qtKeyOfKeysym gives no key. Function keys named by number are taken from
    // F1 to F35 with no leading zero, and F0, F01, F36 and a bare F are refused. XF86 names map to
    // their Qt keys, including the ones the Debian keymap rows show standing in for F13, F14, F20
    // and F23.
    void keysyms_data() {
        QTest::addColumn<QString>("keysym");
        QTest::addColumn<int>("qtKey"); // 0: none
        QTest::newRow("F1") << "F1" << int(Qt::Key_F1);
        QTest::newRow("F19, a key without keysym named by itself") << "F19" << int(Qt::Key_F19);
        QTest::newRow("F35, Qt's last") << "F35" << int(Qt::Key_F35);
        QTest::newRow("F36, past Qt's keys") << "F36" << 0;
        QTest::newRow("F0") << "F0" << 0;
        QTest::newRow("F01") << "F01" << 0;
        QTest::newRow("F alone") << "F" << 0;
        QTest::newRow("F13 on Debian's keymap") << "XF86Tools" << int(Qt::Key_Tools);
        QTest::newRow("F14 on Debian's keymap") << "XF86Launch5" << int(Qt::Key_Launch5);
        QTest::newRow("Launch0") << "XF86Launch0" << int(Qt::Key_Launch0);
        QTest::newRow("Launch9") << "XF86Launch9" << int(Qt::Key_Launch9);
        QTest::newRow("LaunchA, after Launch9") << "XF86LaunchA" << int(Qt::Key_LaunchA);
        QTest::newRow("LaunchF") << "XF86LaunchF" << int(Qt::Key_LaunchF);
        QTest::newRow("F20 on Debian's keymap") << "XF86AudioMicMute" << int(Qt::Key_MicMute);
        QTest::newRow("F23 on Debian's keymap") << "XF86TouchpadOff" << int(Qt::Key_TouchpadOff);
        QTest::newRow("unknown") << "XF86Launch" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void keysyms() {
        QFETCH(QString, keysym);
        QFETCH(int, qtKey);
        // value_or(0) turns an empty optional into 0, so one int column covers both outcomes; no
        // expected Qt key in these rows is 0.
        QCOMPARE(Platform::qtKeyOfKeysym(keysym.toStdString()).value_or(0), qtKey);
    }

    // The keysym, when there is one, decides the key and Command becomes Meta. For example,
    // Super+F14 with XF86Launch5 stores "Meta+Launch (5)", not "Meta+F14". An empty keysym falls
    // back to the function key's own name. An unknown keysym gives no key at all rather than
    // falling back to F14.
    void combinations_data() {
        QTest::addColumn<int>("functionKey");
        QTest::addColumn<Keys::ModifierSet>("modifiers");
        QTest::addColumn<QString>("keysym");
        QTest::addColumn<QString>("stored"); // as kglobalaccel writes it; empty: none
        using Keys::Modifier;
        const Keys::ModifierSet super{Modifier::Command};
        QTest::newRow("Super+F14") << 14 << super << "XF86Launch5"
                                   << "Meta+Launch (5)";
        QTest::newRow("Super+F13") << 13 << super << "XF86Tools"
                                   << "Meta+Tools";
        QTest::newRow("no keysym: the key's name")
            << 19 << Keys::ModifierSet{Modifier::Command, Modifier::Control} << ""
            << "Meta+Ctrl+F19";
        QTest::newRow("unknown keysym") << 14 << super << "XF86Unknown"
                                        << "";
    }
    void combinations() {
        QFETCH(int, functionKey);
        QFETCH(Keys::ModifierSet, modifiers);
        QFETCH(QString, keysym);
        QFETCH(QString, stored);
        // make can fail, so it is checked before being dereferenced below.
        const auto keys = Keys::KeyCombination::make(functionKey, modifiers);
        QVERIFY(keys);
        // The first member of the braced argument is 0 in every row; only the keysym varies.
        const auto key = Platform::kdeShortcutKey(*keys, {0, keysym.toStdString()});
        // Presence must match the stored column, so a missing key and an empty one are told apart.
        QCOMPARE(key.has_value(), !stored.isEmpty());
        if (key)
            QCOMPARE(QKeySequence(*key).toString(QKeySequence::PortableText), stored);
    }
};

QTEST_GUILESS_MAIN(TestKdeShortcutKey)
#include "test_kde_shortcut_key.moc"
