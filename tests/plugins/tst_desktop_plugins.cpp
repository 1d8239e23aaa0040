// The plugins that this desktop serves with a layer of its own: what each gives the app.
#include "support/test_main.h"
#include "plugins/client/analytics_client.h"
#include "plugins/client/cloud_core_client.h"
#include "plugins/client/crash_reporting_client.h"
#include "plugins/client/package_info_client.h"
#include "plugins/client/passkey_authenticator.h"
#include "plugins/client/plugin_exception.h"
#include "plugins/client/qr_scanner_client.h"
#include "plugins/client/share_sheet_client.h"
#include "plugins/client/url_opener_client.h"
#include "plugins/native/analytics_native.h"
#include "plugins/native/cloud_core_native.h"
#include "plugins/native/crash_reporting_native.h"
#include "plugins/native/package_info_native.h"
#include "plugins/native/passkeys_native.h"
#include "plugins/native/qr_scanner_native.h"
#include "plugins/native/share_sheet_native.h"
#include "plugins/native/url_opener_native.h"

#include "await_sync.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QtTest>
#include <qcoro/qcorotask.h>

using plugins::PluginException;

namespace {

// Takes the links the desktop would have opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, so it must stay a slot named "open" that takes a
    // QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// Runs the task to its end and returns the code of its PluginException, or an empty string if it
// succeeded. Other exceptions pass through and fail the test. It takes only tasks without a
// result, so calls that return a value are wrapped in a small coroutine.
QString failureCode(QCoro::Task<> task)
{
    try {
        awaitSync(std::move(task));
    } catch (const PluginException &e) {
        return e.code();
    }
    return {};
}

// A file that is missing or isn't JSON gives an empty object, so the comparison that follows fails
// on its value.
QJsonObject readJson(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

}  // namespace

class TestDesktopPlugins : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void urlOpenerRefusesOtherSchemes_data();
    void urlOpenerRefusesOtherSchemes();
    void urlOpenerOpensWebAndMailLinks_data();
    void urlOpenerOpensWebAndMailLinks();
    void shareSheetCopiesToClipboard();
    void passkeysAreNotSupported();
    void scannerReportsNoCamera();
    void analyticsWithCollectionOffSendsNothing();
    void cloudProjectStartsOrReportsFailure();
    void packageInfoComesFromTheBuild();
    void crashReportsStayLocal();

private:
    // Every client and native in these tests meets through this one messenger. It is declared
    // before m_opener, so it is destroyed after the native that holds its address.
    engine::BinaryMessenger m_messenger;
    UrlRecorder m_recorder;
    std::unique_ptr<plugins::UrlOpenerNative> m_opener;
};

void TestDesktopPlugins::initTestCase()
{
    m_opener = std::make_unique<plugins::UrlOpenerNative>(&m_messenger);
    // Schemes that must be refused get the recorder too: if the opener let one through, it would
    // show up in the list and not start a program on the desktop.
    for (const char *scheme : {"http", "https", "mailto", "file", "ftp", "javascript", "larkspan", "smb"})
        QDesktopServices::setUrlHandler(scheme, &m_recorder, "open");
}

void TestDesktopPlugins::cleanupTestCase()
{
    // The handler is a member of this object, so it has to be taken out before the object goes.
    for (const char *scheme : {"http", "https", "mailto", "file", "ftp", "javascript", "larkspan", "smb"})
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestDesktopPlugins::urlOpenerRefusesOtherSchemes_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("file") << "file:///etc/passwd";
    // QUrl lowers the case of a scheme, so this has to be refused just like the row above.
    QTest::newRow("file upper case") << "FILE:///home";
    QTest::newRow("ftp") << "ftp://example.org/x";
    QTest::newRow("javascript") << "javascript:alert(1)";
    QTest::newRow("own scheme") << "larkspan://store";
    QTest::newRow("smb") << "smb://server/share";
    QTest::newRow("relative path") << "/etc/passwd";
    // An allowed scheme is not enough: a web link also needs a host.
    QTest::newRow("http without host") << "http:///etc/passwd";
    QTest::newRow("empty") << "";
}

void TestDesktopPlugins::urlOpenerRefusesOtherSchemes()
{
    QFETCH(QString, url);
    // The recorder is shared by all rows and tests, so links from an earlier one are cleared
    // first.
    m_recorder.opened.clear();
    const plugins::UrlOpenerClient client(&m_messenger);
    QVERIFY(!awaitSync(client.canLaunch(QUrl(url))));
    // The launch is tried even though canLaunch said no, since the refusal must hold for callers
    // that don't ask. Client and URL are passed as parameters because a coroutine keeps those in
    // its own frame, while captures would belong to the lambda object.
    QCOMPARE(failureCode([](plugins::UrlOpenerClient c, QUrl u) -> QCoro::Task<> {
                 co_await c.launch(u);
             }(client, QUrl(url))),
             QString("refused"));
    QVERIFY(m_recorder.opened.isEmpty());
}

void TestDesktopPlugins::urlOpenerOpensWebAndMailLinks_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("https") << "https://example.org/skills?x=1";
    QTest::newRow("http") << "http://example.org";
    QTest::newRow("mailto") << "mailto:support@example.org";
}

void TestDesktopPlugins::urlOpenerOpensWebAndMailLinks()
{
    QFETCH(QString, url);
    m_recorder.opened.clear();
    const plugins::UrlOpenerClient client(&m_messenger);
    QVERIFY(awaitSync(client.canLaunch(QUrl(url))));
    QVERIFY(awaitSync(client.launch(QUrl(url))));
    // One entry means that canLaunch opened nothing and launch opened the link once, with its
    // query intact.
    QCOMPARE(m_recorder.opened, QList<QUrl>{QUrl(url)});
}

void TestDesktopPlugins::shareSheetCopiesToClipboard()
{
    plugins::ShareSheetNative native(&m_messenger);
    const plugins::ShareSheetClient client(&m_messenger);
    const QString text = QStringLiteral("Paywall — A paywall.\nhttps://example.org/item/paywall");
    // The outcome tells the app that the text was copied, not passed to a share dialog. Only the
    // first argument reaches the clipboard; the second must not be mixed in.
    QCOMPARE(awaitSync(client.share(text, "Larkspan · Paywall")), plugins::ShareSheetClient::Outcome::Copied);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void TestDesktopPlugins::passkeysAreNotSupported()
{
    plugins::PasskeysNative native(&m_messenger);
    const plugins::PasskeyAuthenticator authenticator(&m_messenger);
    QVERIFY(!awaitSync(authenticator.isSupported()));
    // Calling it without asking isSupported first must end in a clear failure code, not in a wait
    // for an answer.
    QCOMPARE(failureCode([](plugins::PasskeyAuthenticator a) -> QCoro::Task<> {
                 co_await a.authenticate({});
             }(authenticator)),
             QString("unsupported"));
}

void TestDesktopPlugins::scannerReportsNoCamera()
{
    plugins::QrScannerNative native(&m_messenger);
    const plugins::QrScannerClient client(&m_messenger);
    QVERIFY(!awaitSync(client.hasCamera()));
    QCOMPARE(failureCode(client.start()), QString("unsupported"));
    // Stop and the torch do nothing, and do not fail, without a running camera.
    awaitSync(client.toggleTorch());
    // A stop without a start must be harmless, as here the start before it has failed.
    awaitSync(client.stop());
}

void TestDesktopPlugins::analyticsWithCollectionOffSendsNothing()
{
    plugins::AnalyticsNative native(&m_messenger);
    const plugins::AnalyticsClient client(&m_messenger);
    QVERIFY(!client.collectionEnabled());
    // These calls must succeed with collection off, so callers need no check of their own.
    awaitSync(client.logEvent("push_enabled"));
    awaitSync(client.logScreenView(QString("Home")));
    awaitSync(client.logLogin("email"));
    awaitSync(client.setUserId(QString("u1")));
    QTest::qWait(10);
    // The native counts what reaches it, so 0 shows that the calls already end in the client.
    QCOMPARE(native.callsReceived(), 0);
}

void TestDesktopPlugins::cloudProjectStartsOrReportsFailure()
{
    plugins::CloudCoreNative native(&m_messenger);
    const plugins::CloudCoreClient client(&m_messenger);
    QVERIFY(awaitSync(client.apps()).isEmpty());

    // Only the app id is set. Adding a project id below is all it takes for the same options to be
    // accepted.
    plugins::CloudOptions broken;
    broken.appId = "1:1:desktop:1";
    QCOMPARE(failureCode(client.initializeApp(broken)), QString("invalid_options"));
    // A failed start must leave no entry, or the valid one below would meet it as a duplicate.
    QVERIFY(awaitSync(client.apps()).isEmpty());

    plugins::CloudOptions options = broken;
    options.projectId = "larkspan-desktop";
    awaitSync(client.initializeApp(options));
    awaitSync(client.initializeApp(options));  // again with the same options: still fine
    QCOMPARE(awaitSync(client.apps()), QStringList{"[DEFAULT]"});
    options.projectId = "another";
    // The options now differ from those the default app was started with, so this is a conflict
    // and not a repeat.
    QCOMPARE(failureCode(client.initializeApp(options)), QString("duplicate_app"));
}

void TestDesktopPlugins::packageInfoComesFromTheBuild()
{
    plugins::PackageInfoNative native(&m_messenger);
    const plugins::PackageInfo info = awaitSync(plugins::PackageInfoClient(&m_messenger).fromPlatform());
    QCOMPARE(info.appName, QString("Larkspan"));
    // The version has to be three numbers and nothing more: 1.2.3 matches, 1.2 and 1.2.3-beta
    // don't.
    QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(info.version).hasMatch());
    QVERIFY(!info.buildNumber.isEmpty());
}

void TestDesktopPlugins::crashReportsStayLocal()
{
    QTemporaryDir dir;
    plugins::CrashReportingNative native(&m_messenger, dir.path());
    const plugins::CrashReportingClient client(&m_messenger);
    QVERIFY(!awaitSync(client.isCollectionEnabled()));
    // With collection off, the call returns false and doesn't fail; the check below shows that not
    // even the reports folder is made.
    QVERIFY(!awaitSync(client.recordError("e", "[App] before", std::nullopt, false)));
    QVERIFY(!QDir(native.reportsFolder()).exists());

    awaitSync(client.setCollectionEnabled(true));
    // Key, user and log lines are set before the error is recorded, because the report is written
    // with what is known at that moment.
    awaitSync(client.setCustomKey("platform", "Linux"));
    awaitSync(client.setUserIdentifier("user-7"));
    // Ten lines more than the log may hold are written, so that it has to let old ones go.
    for (int i = 0; i < plugins::CrashReportingNative::kMaxLogLines + 10; ++i)
        awaitSync(client.log(QStringLiteral("[App] line %1").arg(i)));
    QVERIFY(awaitSync(client.recordError("me() failed", "[App] me() failed", QString("#0 main"), false)));
    QVERIFY(awaitSync(client.recordError("boom", "[App] boom", std::nullopt, true)));

    // The files are sorted by name and the first is taken for the non-fatal error, which was
    // recorded first. The test thus relies on report names that sort in the order of recording.
    const QStringList names = QDir(native.reportsFolder()).entryList({"*.json"}, QDir::Files, QDir::Name);
    QCOMPARE(names.size(), 2);
    const QJsonObject nonFatal = readJson(native.reportsFolder() + "/" + names.at(0));
    QCOMPARE(nonFatal.value("fatal").toBool(), false);
    QCOMPARE(nonFatal.value("reason").toString(), QString("[App] me() failed"));
    QCOMPARE(nonFatal.value("stackTrace").toString(), QString("#0 main"));
    QCOMPARE(nonFatal.value("userId").toString(), QString("user-7"));
    QCOMPARE(nonFatal.value("customKeys").toObject().value("platform").toString(), QString("Linux"));
    const QJsonArray log = nonFatal.value("log").toArray();
    QCOMPARE(log.size(), plugins::CrashReportingNative::kMaxLogLines);
    QVERIFY(log.last().toString().endsWith("[App] line 73"));
    QVERIFY(readJson(native.reportsFolder() + "/" + names.at(1)).value("fatal").toBool());

    // The switch outlives the run. Set again as it stands it is not written again (the extra key
    // would go with a rewrite); changed, it is.
    const QString state = dir.filePath("state.json");
    QFile file(state);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"collectionEnabled": true, "kept": 1})");
    // Closing writes the text to disk before the next native reads it.
    file.close();
    // A second native on the same folder plays the next run of the app: it knows the switch only
    // from the file.
    plugins::CrashReportingNative reopened(&m_messenger, dir.path());
    QVERIFY(awaitSync(client.isCollectionEnabled()));
    awaitSync(client.setCollectionEnabled(true));
    QCOMPARE(readJson(state).value("kept").toInt(), 1);
    awaitSync(client.setCollectionEnabled(false));
    QVERIFY(!awaitSync(client.isCollectionEnabled()));
    // The whole object is compared, so the extra key must be gone, which shows that the file was
    // written anew.
    QCOMPARE(readJson(state), QJsonObject({{"collectionEnabled", false}}));
}

LARK_TEST_MAIN(TestDesktopPlugins)
#include "tst_desktop_plugins.moc"
