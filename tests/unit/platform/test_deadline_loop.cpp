// Waiting on the event loop until a deadline: how each wait ends.

#include "platform/DeadlineLoop.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

using Platform::DeadlineLoop;
// Registering Wait lets QTest hold it in a data column.
Q_DECLARE_METATYPE(DeadlineLoop::Wait)

class DeadlineLoopTest : public QObject {
    Q_OBJECT

private slots:
    void a_wait_ends_the_way_it_should_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qint64>("deadlineMs"); // -1: none
        QTest::addColumn<DeadlineLoop::Wait>("wait");
        // End is called before run, yet a deadline of 0 still gives Ended: an earlier end counts
        // ahead of a passed deadline.
        QTest::newRow("ended before it runs") << "before" << qint64(0) << DeadlineLoop::Wait::Ended;
        // Ten minutes is far enough off that only the event can end the wait.
        QTest::newRow("ended by an event")
            << "event" << qint64(600000) << DeadlineLoop::Wait::Ended;
        QTest::newRow("no deadline, ended by an event")
            << "event" << qint64(-1) << DeadlineLoop::Wait::Ended;
        // Nothing calls end, and a zero deadline has already passed, so run reports TimedOut.
        QTest::newRow("the deadline passed")
            << "never" << qint64(0) << DeadlineLoop::Wait::TimedOut;
    }

    void a_wait_ends_the_way_it_should() {
        QFETCH(QString, how);
        QFETCH(qint64, deadlineMs);
        QFETCH(DeadlineLoop::Wait, wait);
        DeadlineLoop loop(deadlineMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                         : QDeadlineTimer(deadlineMs));
        if (how == QLatin1String("before"))
            loop.end();
        else if (how == QLatin1String("event"))
            QTimer::singleShot(0, loop.context(), [&loop] { loop.end(); });
        QCOMPARE(loop.run(), wait);
    }
};

// Guiless main gives a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(DeadlineLoopTest)
#include "test_deadline_loop.moc"
