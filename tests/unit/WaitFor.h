#pragma once
// Checks that hold once the event loop has run for a while, as QTRY_VERIFY and QTRY_COMPARE
// do. Qt 6.7's versions of those narrow the time-out to int in the test's own code, which
// -Wconversion turns into an error; QTest::qWaitFor waits the same 5 seconds at most.

#include <QTest>

#define WAIT_VERIFY(expr) QVERIFY2(QTest::qWaitFor([&] { return static_cast<bool>(expr); }), #expr)

#define WAIT_COMPARE(actual, expected)                                                             \
    do {                                                                                           \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }));                \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
