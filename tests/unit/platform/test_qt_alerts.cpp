// The Qt alerts on the offscreen platform: the caution alert does not wait for the user.

#include "platform/qt/QtAlerts.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// What the offscreen platform says about every window it shows.
QtMessageHandler sQtTestHandler = nullptr;
void quietOffscreenWindows(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith(QLatin1String("This plugin does not support ")))
        sQtTestHandler(type, context, text);
}

QMessageBox* openCaution() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "CautionAlert" && w->isVisible())
            return qobject_cast<QMessageBox*>(w);
    return nullptr;
}

} // namespace

class QtAlertsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { sQtTestHandler = qInstallMessageHandler(quietOffscreenWindows); }
    void cleanupTestCase() { qInstallMessageHandler(sQtTestHandler); }

    // The call comes back with the alert on screen, blocking no other window; however the
    // user dismisses it, whoever waits hears it once, and the alert is gone. Offered, Convert
    // Anyway is a second button that only its own click runs: Return and Escape answer OK.
    void cautionReturnsAtOnce_data() {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("dismiss");
        QTest::addColumn<bool>("converted");
        for (bool offered : {false, true}) {
            const char* with = offered ? ", Convert Anyway offered" : "";
            QTest::addRow("OK%s", with) << offered << "ok" << false;
            QTest::addRow("Return%s", with) << offered << "return" << false;
            QTest::addRow("Escape%s", with) << offered << "escape" << false;
            QTest::addRow("window closed%s", with) << offered << "close" << false;
        }
        QTest::newRow("Convert Anyway") << true << "convert" << true;
    }
    void cautionReturnsAtOnce() {
        QFETCH(bool, offered);
        QFETCH(QString, dismiss);
        QFETCH(bool, converted);
        Platform::QtAlerts alerts;
        int closed = 0;
        int convert = 0;
        std::function<void()> convertAnyway;
        if (offered)
            convertAnyway = [&convert, &closed] {
                QCOMPARE(closed, 0); // before the alert says it is closed
                ++convert;
            };
        alerts.showCaution(
            "Warning from Tovalin\nFound in clipboard text.",
            "\u2022 Combining Character detected.", [&closed] { ++closed; }, convertAnyway);
        QPointer<QMessageBox> box = openCaution();
        QVERIFY(box);
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QCOMPARE(box->text(), QString("Warning from Tovalin\nFound in clipboard text."));
        QCOMPARE(box->informativeText(), QString::fromUtf8("\u2022 Combining Character detected."));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->buttons().size(), offered ? 2 : 1);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        auto* convertButton = box->findChild<QPushButton*>(QStringLiteral("ConvertAnyway"));
        QCOMPARE(convertButton != nullptr, offered);
        if (offered)
            QCOMPARE(convertButton->text(), QString("Convert Anyway"));
        QCOMPARE(closed, 0);

        if (dismiss == "ok")
            box->button(QMessageBox::Ok)->click();
        else if (dismiss == "return")
            QTest::keyClick(box, Qt::Key_Return);
        else if (dismiss == "escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else if (dismiss == "convert")
            convertButton->click();
        else
            box->close();
        QCOMPARE(closed, 1);
        QCOMPARE(convert, converted ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!box);
        QCOMPARE(closed, 1);
    }
};

QTEST_MAIN(QtAlertsTest)
#include "test_qt_alerts.moc"
