#pragma once
// Test classes register here instead of owning main(): the test programs group several classes,
// and ctest runs one class per process (named by its file, e.g. "tst_navigator") so each keeps its
// own home folders and a crash names its class.

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>

namespace larktest {

// Every wait in these tests ends on what it waits for; its deadline only catches a hang, so it is
// long enough for a loaded two-core machine whatever the call site asked for.
inline constexpr int patienceMs = 20000;
constexpr int patient(int timeoutMs) { return std::max(timeoutMs, patienceMs); }

using Entry = int (*)(int argc, char **argv);

// Records an entry under the stem of the source file that defines it.
struct Registration {
    Registration(const char *sourceFile, Entry entry);
};

}  // namespace larktest

// A test file with a main of its own (child processes, time zones) writes it as
//   LARK_TEST_ENTRY { ... return QTest::qExec(&test, argc, argv); }
// The names are numbered: a unity build compiles several test files as one unit.
#define LARK_TEST_ENTRY LARK_TEST_ENTRY_NAMED(__COUNTER__)
#define LARK_TEST_ENTRY_NAMED(n) LARK_TEST_ENTRY_AS(n)
#define LARK_TEST_ENTRY_AS(n)                                                                       \
    static int larkTestEntry##n(int argc, char **argv);                                             \
    static const ::larktest::Registration larkTestRegistration##n(__FILE__, &larkTestEntry##n);     \
    static int larkTestEntry##n(int argc, char **argv)

// Like QTEST_MAIN and QTEST_GUILESS_MAIN, as one class of a grouped program.
#define LARK_TEST_WITH_APP(TestClass, AppClass)                                                     \
    LARK_TEST_ENTRY                                                                                 \
    {                                                                                               \
        QTest::Internal::callInitMain<TestClass>();                                                 \
        QTEST_QAPP_SETUP(AppClass)                                                                  \
        TestClass test;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                  \
        return QTest::qExec(&test, argc, argv);                                                     \
    }
#define LARK_TEST_MAIN(TestClass) LARK_TEST_WITH_APP(TestClass, QApplication)
#define LARK_TEST_GUILESS_MAIN(TestClass) LARK_TEST_WITH_APP(TestClass, QCoreApplication)

namespace larktest {
// Runs the event loop for about ms (0: one pass over what is pending). Unlike QTest::qWait, which
// sleeps between its passes, it lets the animation clock's frames come on time meanwhile.
void spin(int ms);
}  // namespace larktest

// QTRY_* and QTest::qWaitFor wait with that patience, turning the event loop as spin() does. A failed
// wait fails at once rather than waiting again to report how much longer it would have taken.
#ifndef QTRY_IMPL
#error "Qt Test's QTRY_IMPL is expected here"
#endif
#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout)                                                                    \
    const int qt_test_timeoutValue = ::larktest::patient(timeout);                                  \
    const int qt_test_step = 1;                                                                     \
    {                                                                                               \
        if (!(expr))                                                                                \
            ::larktest::spin(0);                                                                    \
        for (int qt_test_i = 0; qt_test_i < qt_test_timeoutValue                                    \
                                && !(QTest::runningTest() && QTest::currentTestFailed()) && !(expr); \
             qt_test_i += qt_test_step)                                                             \
            ::larktest::spin(qt_test_step);                                                         \
    }

namespace QTest {
template <typename Functor>
[[nodiscard]] bool qWaitForPatiently(Functor predicate, int timeout = ::larktest::patienceMs)
{
    // Like qWaitFor: no turn of the loop when the predicate already holds.
    if (predicate())
        return true;
    QDeadlineTimer deadline(::larktest::patient(timeout), Qt::PreciseTimer);
    do {
        ::larktest::spin(1);
        if (predicate())
            return true;
    } while (!deadline.hasExpired());
    return predicate();
}
}  // namespace QTest
#define qWaitFor qWaitForPatiently
