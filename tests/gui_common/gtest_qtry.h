#pragma once
// QTest's waiting checks inside GoogleTest tests. QTest's own QTRY_VERIFY and
// QTRY_COMPARE report a failure to QTest's log, which no GoogleTest test reads,
// and return: a condition that never came ended the test body early and the
// test passed. These fail the GoogleTest test, say what was awaited, and return
// as QTest's do. Every window test gets them first (see src/ui/CMakeLists.txt),
// so a later #include <QTest> keeps them.
#include <gtest/gtest.h>

#include <QTest>

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                           \
    do {                                                                                  \
        if (!QTest::qWaitFor([&]() { return static_cast<bool>(expr); }, timeout)) {       \
            ADD_FAILURE() << "Still false after " << (timeout) << " ms: " << #expr;       \
            return;                                                                       \
        }                                                                                 \
    } while (false)
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)

#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                              \
    do {                                                                                  \
        if (!QTest::qWaitFor([&]() { return (actual) == (expected); }, timeout)) {        \
            ADD_FAILURE() << "Still different after " << (timeout) << " ms: " << #actual; \
            EXPECT_EQ(actual, expected);                                                  \
            return;                                                                       \
        }                                                                                 \
    } while (false)
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
