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
    // user dismisses it, whoever waits hears it once, and the alert is gone.
    void cautionReturnsAtOnce_data() {
        QTest::addColumn<QString>("dismiss");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Return") << "return";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("window closed") << "close";
    }
    void cautionReturnsAtOnce() {
        QFETCH(QString, dismiss);
        Platform::QtAlerts alerts;
        int closed = 0;
        alerts.showCaution("Warning from Tovalin\nFound in clipboard text.",
                           "\u2022 Combining Character detected.", [&closed] { ++closed; });
        QPointer<QMessageBox> box = openCaution();
        QVERIFY(box);
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QCOMPARE(box->text(), QString("Warning from Tovalin\nFound in clipboard text."));
        QCOMPARE(box->informativeText(), QString::fromUtf8("\u2022 Combining Character detected."));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(closed, 0);

        if (dismiss == "ok")
            box->button(QMessageBox::Ok)->click();
        else if (dismiss == "return")
            QTest::keyClick(box, Qt::Key_Return);
        else if (dismiss == "escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
        QCOMPARE(closed, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!box);
        QCOMPARE(closed, 1);
    }
};

QTEST_MAIN(QtAlertsTest)
#include "test_qt_alerts.moc"
