// Deep links: the launch link, and one running instance that takes the links of later launches.
#include "support/test_main.h"
#include "plugins/client/deep_links_client.h"
#include "plugins/native/deep_link_relay.h"
#include "plugins/native/deep_links_native.h"

#include "await_sync.h"

#include <QtTest>
#include <qcoro/qcorotask.h>

using plugins::DeepLinkRelay;
using plugins::DeepLinksClient;
using plugins::DeepLinksNative;

namespace {

// Child modes of this executable, picked by the environment.
constexpr const char *kForwardEnv = "LARKSPAN_LINK_FORWARD_TO";  // a second launch
constexpr const char *kListenEnv = "LARKSPAN_LINK_LISTEN_ON";    // a first instance that will be killed

int runChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kForwardEnv)) {
        const QStringList args = qEnvironmentVariable("LARKSPAN_LINK_ARGS").split('\n');
        return DeepLinksNative::forwardToRunningInstance(args, qEnvironmentVariable(kForwardEnv)) ? 0 : 3;
    }
    DeepLinkRelay relay(qEnvironmentVariable(kListenEnv));
    if (!relay.listen())
        return 4;
    std::fputs("listening\n", stdout);
    std::fflush(stdout);
    return app.exec();
}

}  // namespace

class TestDeepLinks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void linkFromArguments_data();
    void linkFromArguments();
    void launchLinkIsRead();
    void noLaunchLinkGivesNone();
    void secondLaunchHandsItsLinkToTheFirstAndExits();
    void secondLaunchWithoutRunningInstanceGoesOn();
    void linksBeforeTheAppListensAreKept();
    void staleSocketOfCrashedInstanceIsReplaced();

private:
    // The second launch, as a real process.
    int launchSecond(const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_name;
};

void TestDeepLinks::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_name = m_dir->filePath("links");
}

int TestDeepLinks::launchSecond(const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kForwardEnv, m_name);
    env.insert("LARKSPAN_LINK_ARGS", arguments.join('\n'));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Keep our event loop turning: the first instance answers from it.
    if (!QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 20000))
        return -1;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
}

void TestDeepLinks::linkFromArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("link");
    QTest::newRow("scheme link") << QStringList{"Larkspan", "larkspan://store/x?item=a"} << "larkspan://store/x?item=a";
    QTest::newRow("web link after option") << QStringList{"Larkspan", "--verbose", "https://example.org/pair?t=pair_1"}
                                           << "https://example.org/pair?t=pair_1";
    QTest::newRow("program path is not a link") << QStringList{"larkspan://x"} << "";
    QTest::newRow("plain word") << QStringList{"Larkspan", "store"} << "";
    QTest::newRow("nothing") << QStringList{"Larkspan"} << "";
}

void TestDeepLinks::linkFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, link);
    QCOMPARE(DeepLinkRelay::linkFromArguments(arguments), link);
}

void TestDeepLinks::launchLinkIsRead()
{
    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, {"Larkspan", "larkspan://home/pair/?t=pair_abc"}, m_name);
    DeepLinksClient client(&messenger);
    QCOMPARE(awaitSync(client.initialLink()), std::optional<QString>("larkspan://home/pair/?t=pair_abc"));
}

void TestDeepLinks::noLaunchLinkGivesNone()
{
    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, {"Larkspan"}, m_name);
    DeepLinksClient client(&messenger);
    QCOMPARE(awaitSync(client.initialLink()), std::nullopt);
}

void TestDeepLinks::secondLaunchHandsItsLinkToTheFirstAndExits()
{
    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, {"Larkspan"}, m_name);
    QVERIFY(native.relay().isListening());
    DeepLinksClient client(&messenger);
    QSignalSpy links(&client, &DeepLinksClient::linkReceived);

    QCOMPARE(launchSecond({"Larkspan", "larkspan://store"}), 0);
    QTRY_COMPARE(links.size(), 1);
    QCOMPARE(links.at(0).at(0).toString(), QString("larkspan://store"));

    // A plain second launch only brings the first to the front.
    QCOMPARE(launchSecond({"Larkspan"}), 0);
    QTest::qWait(50);
    QCOMPARE(links.size(), 1);
}

void TestDeepLinks::secondLaunchWithoutRunningInstanceGoesOn()
{
    QCOMPARE(launchSecond({"Larkspan", "larkspan://store"}), 3);
}

void TestDeepLinks::linksBeforeTheAppListensAreKept()
{
    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, {"Larkspan"}, m_name);
    native.deliver("larkspan://early");
    QTest::qWait(20);
    DeepLinksClient client(&messenger);
    QSignalSpy links(&client, &DeepLinksClient::linkReceived);
    QVERIFY(links.wait(5000));
    QCOMPARE(links.at(0).at(0).toString(), QString("larkspan://early"));
}

void TestDeepLinks::staleSocketOfCrashedInstanceIsReplaced()
{
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kListenEnv, m_name);
    first.setProcessEnvironment(env);
    first.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(first.waitForReadyRead(20000));
    first.kill();  // SIGKILL: its socket file stays behind
    QVERIFY(first.waitForFinished(5000));
    QVERIFY(QFileInfo::exists(m_name));

    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, {"Larkspan"}, m_name);
    QVERIFY(native.relay().isListening());
    DeepLinksClient client(&messenger);
    QSignalSpy links(&client, &DeepLinksClient::linkReceived);
    QCOMPARE(launchSecond({"Larkspan", "larkspan://settings"}), 0);
    QTRY_COMPARE(links.size(), 1);
    QCOMPARE(links.at(0).at(0).toString(), QString("larkspan://settings"));
}

LARK_TEST_ENTRY
{
    if (qEnvironmentVariableIsSet(kForwardEnv) || qEnvironmentVariableIsSet(kListenEnv))
        return runChild(argc, argv);
    QApplication app(argc, argv);
    TestDeepLinks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deep_links.moc"
