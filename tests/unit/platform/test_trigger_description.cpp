// The key a portal's desktop holds, as Preferences, the tray's tooltip and the first
// notification name it.

#include "platform/portal/TriggerDescription.h"

#include <QTest>

class TriggerDescriptionTest : public QObject {
    Q_OBJECT
private slots:
    // A description holding an angle-bracket accelerator becomes its modifiers and key joined by
    // "+". Text before the first bracket and after the key is dropped: ", then release" ends the
    // key at the comma. Text that does not parse comes back unchanged, whether it is KDE's own
    // form, an unclosed bracket, modifiers followed by a space, or the empty string.
    void readable_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("readable");
        QTest::newRow("GNOME 48") << "Press <Super>Launch5"
                                  << "Super+Launch5";
        QTest::newRow("two modifiers") << "Press <Control><Alt>F9"
                                       << "Control+Alt+F9";
        QTest::newRow("accelerator alone") << "<Super>k"
                                           << "Super+k";
        QTest::newRow("sentence goes on") << "Press <Shift>F3, then release"
                                          << "Shift+F3";
        QTest::newRow("KDE") << "Meta+Launch (7)"
                             << "Meta+Launch (7)";
        QTest::newRow("unclosed bracket") << "Press <Super"
                                          << "Press <Super";
        QTest::newRow("no key after modifiers") << "Press <Super> now"
                                                << "Press <Super> now";
        QTest::newRow("empty") << ""
                               << "";
    }
    void readable() {
        QFETCH(QString, description);
        QFETCH(QString, readable);
        // readableTrigger returns a plain QString, so a failed parse can only show as the input
        // returned as it was.
        QCOMPARE(Platform::readableTrigger(description), readable);
    }
};

// No application object is built, so readableTrigger runs here as string code alone.
QTEST_APPLESS_MAIN(TriggerDescriptionTest)
#include "test_trigger_description.moc"
