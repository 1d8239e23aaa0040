// Crash reporting: the logger's hooks before and after set-up, breadcrumbs, error records and the error paths.
#include "support/test_main.h"
#include "core/crash_reporting.h"
#include "core/debug_logger.h"
#include "core/error_hooks.h"
#include "core/fake_crash_service.h"
#include "core/holder_harness.h"
#include "plugins/client/cloud_core_client.h"
#include "plugins/native/crash_reporting_native.h"

#include <QtTest>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

namespace {
// Set only in the child's environment. Its value is the folder for the child's reports, and its
// mere presence makes this same executable run as the child and not as the test.
constexpr const char *kChildEnv = "LARKSPAN_CRASH_CHILD_FOLDER";

// The child: a real crash-reporting side writing to the given folder, then an error nobody catches.
int runChild(int argc, char **argv, const QString &folder)
{
    QCoreApplication app(argc, argv);
    engine::BinaryMessenger messenger;
    plugins::CrashReportingNative crash(&messenger, folder);
    // Both native sides are built on the messenger before init is handed that same messenger.
    plugins::CloudCoreNative cloud(&messenger);
    // Awaited so that the hooks are in place before the next line logs; a breadcrumb logged
    // earlier would be dropped, as logsBeforeSetUpReachNothing shows.
    awaitTask(CrashReporting::init(&messenger));
    DebugLogger::app("✅ .env loaded");
    // The zero timer fires only once exec() is running, so the exception leaves a callback inside
    // the event loop, with no caller in this program to catch it.
    QTimer::singleShot(0, [] { throw std::runtime_error("boom in a timer"); });
    return app.exec();
}
}  // namespace

// The slots share one fake service and the static state of CrashReporting and ErrorHooks, and Qt
// Test runs them in declaration order. The first must run before init, the second performs it, and
// those that follow in this process need the hooks it installed.
class TestCrashReporting : public QObject {
    Q_OBJECT
private slots:
    void logsBeforeSetUpReachNothing();
    void setUpSwitchesCollectionOnAndInstallsTheHooks();
    void errorRecordsAreNonFatalWithTheBreadcrumbAsReason_data();
    void errorRecordsAreNonFatalWithTheBreadcrumbAsReason();
    void viewErrorsRunTheEarlierHookThenRecordFatal();
    void escapedAsyncErrorsAreFatalAndHandled();
    void setUserSendsTheIdOrTheEmptyText();
    void uncaughtErrorIsRecordedBeforeTheProcessEnds();

private:
    engine::BinaryMessenger m_messenger;
    // Declared after m_messenger because it takes its address: members are destroyed in reverse
    // order, so the messenger outlives the fake.
    FakeCrashService m_service{&m_messenger};
    // Filled by the UI hook that the set-up test installs, and read two tests later in
    // viewErrorsRunTheEarlierHookThenRecordFatal.
    QStringList m_earlierHook;
};

void TestCrashReporting::logsBeforeSetUpReachNothing()
{
    // These messages are dropped, not queued: the next test finds exactly three log lines after
    // init, and none of them is from here.
    DebugLogger::app("🚀 App bootstrap started");
    DebugLogger::app("📄 Loading .env + prefs...");
    DebugLogger::cubitError("too early");
    QVERIFY(!CrashReporting::enabled());
    awaitTask(CrashReporting::setUser(QString("u-early")));
    // Gives a call that travels through the event loop time to arrive; checking at once could pass
    // merely because nothing had been delivered yet.
    QTest::qWait(20);
    QVERIFY(m_service.calls.isEmpty());
}

void TestCrashReporting::setUpSwitchesCollectionOnAndInstallsTheHooks()
{
    // Must be set before init, so that init finds an earlier hook to keep. The lambda tags each
    // error "(first)" while the service holds no recordError call and "(late)" otherwise.
    ErrorHooks::onUiError = [this](const UiErrorDetails &d) {
        // The fatal record comes after this hook has run.
        m_earlierHook << d.error + (m_service.callsTo("recordError").isEmpty() ? " (first)" : " (late)");
    };
    awaitTask(CrashReporting::init(&m_messenger));
    QVERIFY(CrashReporting::enabled());
    QVERIFY(!awaitTask(plugins::CloudCoreClient(&m_messenger).apps()).isEmpty());

    // The order counts: collection is switched on before the platform key is sent, so the two
    // calls are checked by index.
    QCOMPARE(m_service.calls.at(0).first, QString("setCollectionEnabled"));
    QCOMPARE(m_service.calls.at(0).second.value("enabled"), QVariant(true));
    QCOMPARE(m_service.calls.at(1).first, QString("setCustomKey"));
    QCOMPARE(m_service.calls.at(1).second.value("key").toString(), QString("platform"));
    // The desktop it runs on, not another.
#if defined(Q_OS_LINUX)
    QCOMPARE(m_service.calls.at(1).second.value("value").toString(), QString("Linux"));
#elif defined(Q_OS_MACOS)
    QCOMPARE(m_service.calls.at(1).second.value("value").toString(), QString("macOS"));
#endif

    DebugLogger::app("✅ .env loaded");
    DebugLogger::log("Push", "🔔 token ready");
    // Logging does not wait for the service, hence the retry. Three lines are expected: one that
    // init itself causes, then the two logged above.
    QTRY_COMPARE(m_service.logLines().size(), 3);
    QVERIFY(m_service.logLines().at(0).startsWith("[App] 💥"));
    QCOMPARE(m_service.logLines().mid(1), QStringList({"[App] ✅ .env loaded", "[Push] 🔔 token ready"}));
}

void TestCrashReporting::errorRecordsAreNonFatalWithTheBreadcrumbAsReason_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("exception");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("stackTrace");  // "-" for none
    // cubitError takes a single text, so it serves twice: bare as the exception, and behind the
    // "[Cubit]" tag as the reason.
    QTest::newRow("cubit error") << "cubit" << "workspaces load failed: Connection refused"
                                 << "[Cubit] workspaces load failed: Connection refused" << "-";
    // Here error and message are separate: the error becomes the exception, while the tagged
    // message becomes the reason.
    QTest::newRow("app error without stack") << "app" << "AuthException: expired" << "[App] me() failed" << "-";
    QTest::newRow("error with stack") << "full" << "StateError" << "[App] Deferred startup failed" << "#0 main";
}

void TestCrashReporting::errorRecordsAreNonFatalWithTheBreadcrumbAsReason()
{
    QFETCH(QString, call);
    QFETCH(QString, exception);
    QFETCH(QString, reason);
    QFETCH(QString, stackTrace);
    QVERIFY(CrashReporting::enabled());
    // The service is shared, so calls left by earlier tests or rows would break the count of one
    // below.
    m_service.calls.clear();
    if (call == "cubit")
        DebugLogger::cubitError("workspaces load failed: Connection refused");
    else if (call == "app")
        DebugLogger::appError("me() failed", QString("AuthException: expired"));
    else
        DebugLogger::error("App", "Deferred startup failed", QString("StateError"), QString("#0 main"));
    QTRY_COMPARE(m_service.callsTo("recordError").size(), 1);
    const QVariantMap record = m_service.callsTo("recordError").at(0);
    QCOMPARE(record.value("exception").toString(), exception);
    QCOMPARE(record.value("reason").toString(), reason);
    QCOMPARE(record.value("fatal"), QVariant(false));
    // Tells a missing key from an empty one: "-" stands for no stackTrace entry, so a record that
    // carried an empty trace would fail the first two rows.
    QCOMPARE(record.contains("stackTrace") ? record.value("stackTrace").toString() : QString("-"), stackTrace);
}

void TestCrashReporting::viewErrorsRunTheEarlierHookThenRecordFatal()
{
    // Needed for the hook's tag as well as for the count: a recordError left from the rows before
    // would turn "(first)" into "(late)".
    m_service.calls.clear();
    ErrorHooks::reportUiError({"RenderFlex overflowed", QString("#0 paint"), "painting"});
    // Checked without a retry, because the earlier hook has to run inside reportUiError itself.
    // The single entry also shows that it ran once.
    QCOMPARE(m_earlierHook, QStringList{"RenderFlex overflowed (first)"});
    QTRY_COMPARE(m_service.callsTo("recordError").size(), 1);
    const QVariantMap record = m_service.callsTo("recordError").at(0);
    QCOMPARE(record.value("exception").toString(), QString("RenderFlex overflowed"));
    QCOMPARE(record.value("stackTrace").toString(), QString("#0 paint"));
    QCOMPARE(record.value("fatal"), QVariant(true));
}

void TestCrashReporting::escapedAsyncErrorsAreFatalAndHandled()
{
    m_service.calls.clear();
    // A true result means the error was handled. The exception is never thrown here, yet its
    // record must still carry a stack trace, as the loop below checks.
    QVERIFY(ErrorHooks::reportAsyncError(std::make_exception_ptr(std::runtime_error("late failure"))));
    // The sleep moves the throw past the return of runUnawaited, so no caller is left to receive
    // it. The lambda captures nothing because the closure is a temporary, gone by the time the
    // coroutine resumes.
    ErrorHooks::runUnawaited([]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("nobody awaited this");
    }());
    QTRY_COMPARE(m_service.callsTo("recordError").size(), 2);
    const QList<QVariantMap> records = m_service.callsTo("recordError");
    // The order is fixed: the first error is reported at once, the second only after its sleep.
    QCOMPARE(records.at(0).value("exception").toString(), QString("late failure"));
    QCOMPARE(records.at(1).value("exception").toString(), QString("nobody awaited this"));
    for (const QVariantMap &r : records) {
        QCOMPARE(r.value("fatal"), QVariant(true));
        QVERIFY(!r.value("stackTrace").toString().isEmpty());
    }
}

void TestCrashReporting::setUserSendsTheIdOrTheEmptyText()
{
    m_service.calls.clear();
    awaitTask(CrashReporting::setUser(QString("user-42")));
    awaitTask(CrashReporting::setUser(std::nullopt));
    const QList<QVariantMap> ids = m_service.callsTo("setUserIdentifier");
    QCOMPARE(ids.size(), 2);
    QCOMPARE(ids.at(0).value("id").toString(), QString("user-42"));
    // Compares the variant and not its text: a missing id would also read as empty through
    // toString(), but signing out must send a real empty string.
    QCOMPARE(ids.at(1).value("id"), QVariant(QString("")));
}

void TestCrashReporting::uncaughtErrorIsRecordedBeforeTheProcessEnds()
{
    QTemporaryDir folder;
    QProcess child;
    // setProcessEnvironment replaces the whole environment, so the child's copy starts from the
    // current one and adds a single variable.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildEnv, folder.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    // Recording must not swallow the error: the process still has to end abnormally.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QDir reports(folder.filePath("reports"));
    const QStringList names = reports.entryList({"*.json"}, QDir::Files);
    // A missing folder lists as empty, so this also proves that the reports folder was created.
    QCOMPARE(names.size(), 1);
    QFile file(reports.filePath(names.at(0)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(report.value("fatal").toBool(), true);
    QCOMPARE(report.value("exception").toString(), QString("boom in a timer"));
    QVERIFY(!report.value("stackTrace").toString().isEmpty());
    const QJsonArray log = report.value("log").toArray();
    QVERIFY(!log.isEmpty());
    // Only the end is compared, which leaves room for a prefix before the breadcrumb. It is the
    // last line the child logged before the throw.
    QCOMPARE(log.last().toString().endsWith("[App] ✅ .env loaded"), true);
}

// The child branch comes first because runChild builds its own QCoreApplication, and a process may
// hold only one at a time.
LARK_TEST_ENTRY
{
    const QString folder = qEnvironmentVariable(kChildEnv);
    if (!folder.isEmpty())
        return runChild(argc, argv, folder);
    QCoreApplication app(argc, argv);
    TestCrashReporting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crash_reporting.moc"
