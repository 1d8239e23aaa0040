// A crash-reporting set-up that fails leaves everything as before it: logging and setUser do nothing.
#include "support/test_main.h"
#include "core/crash_reporting.h"
#include "core/debug_logger.h"
#include "core/error_hooks.h"
#include "core/fake_crash_service.h"
#include "core/holder_harness.h"

#include <QtTest>

// The hooks and the enabled state are static and outlive a row, so each row also relies on the
// ones before it having left them unset.
class TestCrashReportingOff : public QObject {
    Q_OBJECT
private slots:
    void failedSetUpLeavesReportingOff_data();
    void failedSetUpLeavesReportingOff();
};

void TestCrashReportingOff::failedSetUpLeavesReportingOff_data()
{
    QTest::addColumn<QString>("failOn");
    QTest::addColumn<bool>("badOptions");
    QTest::newRow("project options rejected") << "" << true;
    // This row and the next fail successive steps of init. In the last one collection has already
    // been switched on when the key fails, and the hooks must still stay unset.
    QTest::newRow("collection switch fails") << "setCollectionEnabled" << false;
    QTest::newRow("custom key fails") << "setCustomKey" << false;
}

void TestCrashReportingOff::failedSetUpLeavesReportingOff()
{
    QFETCH(QString, failOn);
    QFETCH(bool, badOptions);
    // Kept because setProjectOptions changes static state that the next row reads again.
    const plugins::CloudOptions good = CrashReporting::projectOptions();
    plugins::CloudOptions options = good;
    if (badOptions)
        options.appId.clear();
    CrashReporting::setProjectOptions(options);

    engine::BinaryMessenger messenger;
    FakeCrashService service(&messenger);
    service.failOn = failOn;
    awaitTask(CrashReporting::init(&messenger));  // never throws
    // Restored before the first QVERIFY, since a failed check returns from the function and would
    // leave the cleared appId to later rows.
    CrashReporting::setProjectOptions(good);

    QVERIFY(!CrashReporting::enabled());
    QVERIFY(!DebugLogger::onLog);
    QVERIFY(!DebugLogger::onError);
    QVERIFY(!ErrorHooks::onUiError);
    QVERIFY(!ErrorHooks::onAsyncError);

    // Drops what init sent before it failed, so that the final check sees only calls caused by the
    // lines below.
    service.calls.clear();
    DebugLogger::app("✅ .env loaded");
    DebugLogger::appError("me() failed", QString("boom"));
    awaitTask(CrashReporting::setUser(QString("u1")));
    QTest::qWait(20);
    QVERIFY(service.calls.isEmpty());
}

LARK_TEST_GUILESS_MAIN(TestCrashReportingOff)
#include "tst_crash_reporting_off.moc"
