// Deep links: the launch link, and one running instance that takes the links of later launches.
#include "support/test_main.h"
#include "plugins/client/deep_links_client.h"
#include "plugins/native/deep_link_relay.h"
#include "plugins/native/deep_links_native.h"

#include "await_sync.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtTest>
#include <qcoro/qcorotask.h>
#include <sys/stat.h>
#include <unistd.h>

using plugins::DeepLinkRelay;
using plugins::DeepLinksClient;
using plugins::DeepLinksNative;

namespace {

// Child modes of this executable, picked by the environment.
constexpr const char *kForwardEnv = "LARKSPAN_LINK_FORWARD_TO";  // a second launch
constexpr const char *kListenEnv = "LARKSPAN_LINK_LISTEN_ON";    // a first instance that will be killed
constexpr const char *kLaunchEnv = "LARKSPAN_LINK_LAUNCH_ON";    // a whole launch: claims, then serves
constexpr const char *kStrangerEnv = "LARKSPAN_LINK_STRANGER";   // another user: "listen" or "send"
constexpr uid_t kNobody = 65534;

// The exit code is all the parent test learns from a forwarding child, so each outcome has its
// own: 0 forwarded, 3 first, 5 unanswered. The child modes use other numbers for their own
// failures (4 for a listener that can't listen, 7 for a timeout, 8 to 10 for the stranger), which
// keeps a broken setup from passing as an outcome.
int exitCodeOf(DeepLinksNative::Launch launch)
{
    switch (launch) {
    case DeepLinksNative::Launch::Forwarded: return 0;
    case DeepLinksNative::Launch::First: return 3;
    case DeepLinksNative::Launch::Unanswered: return 5;
    }
    return 6;
}

// A launch as the runner makes it: the one that comes first prints "first" and the links it is
// handed, one a line, until it has as many as LARKSPAN_LINK_EXPECT or 20 s have gone.
int runLaunch(const QString &name)
{
    // The parent joins the arguments with line breaks and they are split again here, so an
    // argument in these tests must not contain one.
    const QStringList args = qEnvironmentVariable("LARKSPAN_LINK_ARGS").split('\n');
    const DeepLinksNative::Launch launch = DeepLinksNative::claimSingleInstance(args, name);
    if (launch != DeepLinksNative::Launch::First)
        return exitCodeOf(launch);
    // This marker goes out before any link, because the parent takes the first line as the sign of
    // the winner and the rest as links.
    std::fputs("first\n", stdout);
    std::fflush(stdout);
    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, args, name);
    DeepLinksClient client(&messenger);
    // An unset variable reads as 0, and then the very first link ends the run.
    const int expected = qEnvironmentVariableIntValue("LARKSPAN_LINK_EXPECT");
    int seen = 0;
    QObject::connect(&client, &DeepLinksClient::linkReceived, [&](const QString &link) {
        std::fprintf(stdout, "%s\n", qPrintable(link));
        std::fflush(stdout);
        // Code 3 is the one exitCodeOf gives for First, so the winner ends with the same code here
        // as a forwarding child that found nobody.
        if (++seen >= expected)
            QCoreApplication::exit(3);
    });
    // The 20 s are shorter than the 30 s the parent waits, so a launch that gets too few links
    // ends by itself with 7 and is counted neither as first nor as forwarded.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(7); });
    return QCoreApplication::exec();
}

// Another user on the same machine, in a folder both may enter.
int runStranger(const QString &name)
{
    // The group has to change first: once setuid has given up root, the process may no longer
    // change its group.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        return 8;
    if (qEnvironmentVariable(kStrangerEnv) == QLatin1String("send")) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(5000))
            return 9;
        socket.write("larkspan://home/pair?t=pair_from_stranger\n");
        // The results of both waits are ignored, as the listener may drop the connection at any
        // point. Exit code 0 only says that the connection was made; whether the link got through
        // is judged by the parent's signal spies.
        socket.waitForBytesWritten(5000);
        socket.waitForDisconnected(5000);
        return 0;
    }
    QLocalServer server;
    // Any user may connect to this socket, so file permissions are not what keeps the link away
    // from it.
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    if (!server.listen(name))
        return 10;
    std::fputs("listening\n", stdout);
    std::fflush(stdout);
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, [socket] {
            // Whatever arrives is echoed to the parent, which searches this output for the link
            // that must not be there.
            std::fprintf(stdout, "got %s", socket->readAll().constData());
            std::fflush(stdout);
        });
    });
    // The stranger stays for 5 s and then ends normally, so the parent can wait for its exit and
    // read everything it was ever sent.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
}

int runChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // This check has to come first: a stranger also has kListenEnv set, which carries its socket
    // name, and would otherwise end up as a plain listener below.
    if (qEnvironmentVariableIsSet(kStrangerEnv))
        return runStranger(qEnvironmentVariable(kListenEnv));
    if (qEnvironmentVariableIsSet(kLaunchEnv))
        return runLaunch(qEnvironmentVariable(kLaunchEnv));
    if (qEnvironmentVariableIsSet(kForwardEnv)) {
        const QStringList args = qEnvironmentVariable("LARKSPAN_LINK_ARGS").split('\n');
        return exitCodeOf(DeepLinksNative::claimSingleInstance(args, qEnvironmentVariable(kForwardEnv)));
    }
    // With none of the other modes set, the child is a bare relay without any plugin on top. It
    // runs until it is killed, since nothing here ends its event loop.
    DeepLinkRelay relay(qEnvironmentVariable(kListenEnv));
    if (relay.listen() != DeepLinkRelay::Listen::Listening)
        return 4;
    // The parent waits for this line before it kills the child. Output to a pipe is buffered, so
    // without the flush the line would stay in the child while exec() runs.
    std::fputs("listening\n", stdout);
    std::fflush(stdout);
    return app.exec();
}

}  // namespace

// The first instance mostly lives in this process, and later launches are this same executable
// started again with a mode variable in its environment. The entry point at the end sends such a
// child to runChild before any test object exists.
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
    void socketLivesInTheUsersOwnRuntimeFolder();
    void busyInstanceStillTakesTheLinkAndNoSecondOneStarts();
    void launchesAtOnceLeaveOneInstance();
    void silentPeerIsDropped();
    void linksOfAnotherUserAreRefusedBothWays();

private:
    // The second launch, as a real process.
    int launchSecond(const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_name;
};

// Qt Test calls this before every test function and every data row. Replacing the folder deletes
// the last one with any socket left in it, so no test meets the instance of another.
void TestDeepLinks::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_name = m_dir->filePath("links");
}

// Returns the child's exit code as exitCodeOf sets it, -1 if it still runs after 20 s, or -2 if it
// crashed. Callers compare with 0 for forwarded and 3 for first.
int TestDeepLinks::launchSecond(const QStringList &arguments)
{
    QProcess child;
    // The child gets a copy of the whole environment, as it needs the same library and display
    // settings. The mode variable goes only into the copy, so this process never turns into a
    // child itself.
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
    // The option in front is passed over, and a web link counts as well as one with the app's own
    // scheme.
    QTest::newRow("web link after option") << QStringList{"Larkspan", "--verbose", "https://example.org/pair?t=pair_1"}
                                           << "https://example.org/pair?t=pair_1";
    // The first argument is the program's path and is skipped even when it looks like a link.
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
    // The link comes back exactly as given, with the slash before the query still in place.
    QCOMPARE(awaitSync(client.initialLink()), std::optional<QString>("larkspan://home/pair/?t=pair_abc"));
}

void TestDeepLinks::noLaunchLinkGivesNone()
{
    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, {"Larkspan"}, m_name);
    DeepLinksClient client(&messenger);
    // The client reports a launch without a link as no value, where linkFromArguments gives an
    // empty string.
    QCOMPARE(awaitSync(client.initialLink()), std::nullopt);
}

void TestDeepLinks::secondLaunchHandsItsLinkToTheFirstAndExits()
{
    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, {"Larkspan"}, m_name);
    // The constructor alone must have started listening; nothing else in this test asks for it.
    QVERIFY(native.relay().isListening());
    DeepLinksClient client(&messenger);
    QSignalSpy links(&client, &DeepLinksClient::linkReceived);

    QCOMPARE(launchSecond({"Larkspan", "larkspan://store"}), 0);
    // The child may be gone before the link has travelled from the relay through the messenger to
    // the client, so the count is polled.
    QTRY_COMPARE(links.size(), 1);
    QCOMPARE(links.at(0).at(0).toString(), QString("larkspan://store"));

    // A plain second launch only brings the first to the front.
    QCOMPARE(launchSecond({"Larkspan"}), 0);
    // A link wrongly sent for the plain launch would arrive a little later, so the event loop gets
    // 50 ms before the count is checked to be still 1.
    QTest::qWait(50);
    QCOMPARE(links.size(), 1);
}

void TestDeepLinks::secondLaunchWithoutRunningInstanceGoesOn()
{
    QCOMPARE(launchSecond({"Larkspan", "larkspan://store"}), 3);
    // That launch was the instance while it ran; it leaves no socket behind.
    QVERIFY(!QFileInfo::exists(m_name));
}

void TestDeepLinks::linksBeforeTheAppListensAreKept()
{
    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, {"Larkspan"}, m_name);
    native.deliver("larkspan://early");
    // The event loop turns while no client exists, so a link that was sent out at once and not
    // kept would be lost here.
    QTest::qWait(20);
    DeepLinksClient client(&messenger);
    // The spy can only be attached after the client is built, so the kept link has to come from
    // the event loop and not from within the constructor.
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
    // Output means that the child is listening, so its socket file exists before the kill.
    QVERIFY(first.waitForReadyRead(20000));
    first.kill();  // SIGKILL: its socket file stays behind
    QVERIFY(first.waitForFinished(5000));
    // This guards the test itself: without the leftover file, the rest would pass without
    // replacing anything.
    QVERIFY(QFileInfo::exists(m_name));

    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, {"Larkspan"}, m_name);
    // Listening on the same path shows that the dead file was no obstacle; the launch below shows
    // that others can reach the new socket there.
    QVERIFY(native.relay().isListening());
    DeepLinksClient client(&messenger);
    QSignalSpy links(&client, &DeepLinksClient::linkReceived);
    QCOMPARE(launchSecond({"Larkspan", "larkspan://settings"}), 0);
    QTRY_COMPARE(links.size(), 1);
    QCOMPARE(links.at(0).at(0).toString(), QString("larkspan://settings"));
}

void TestDeepLinks::socketLivesInTheUsersOwnRuntimeFolder()
{
    // Without XDG_RUNTIME_DIR the socket goes to a folder of this user's, never straight into the
    // shared temp folder where another user could listen first.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    // A failed QVERIFY returns from the function at once, so the two variables are put back by a
    // scope guard and later tests don't inherit the changed ones.
    auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("TMPDIR", tmp);
    });
    // The mode 01777 set below is that of a usual shared temp folder: everybody may create entries
    // in it, but only the owner of an entry may remove it.
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(shared.path()));

    // Asking for the name also creates the folder, as the checks below find it in place although
    // nothing has listened yet.
    const QString name = DeepLinkRelay::defaultServerName();
    QVERIFY(!name.isEmpty());
    const QFileInfo folder(QFileInfo(name).path());
    QVERIFY2(folder.path() == shared.path() && folder.fileName().startsWith("runtime-"), qPrintable(name));
    QVERIFY(folder.isDir());
    QCOMPARE(folder.ownerId(), ::geteuid());
    // The mask keeps only the group and other bits, so 0700 leaves nothing and passes, while 0750
    // would leave two bits and fail.
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                     | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());

    // A folder of that name that is not this user's alone is no place for it at all.
    ::chmod(QFile::encodeName(folder.filePath()).constData(), 0777);
    // The folder is neither repaired nor swapped for another one: the answer is an empty name.
    QCOMPARE(DeepLinkRelay::defaultServerName(), QString());
    DeepLinkRelay nowhere(DeepLinkRelay::defaultServerName());
    // A relay with an empty name must fail in both directions, so such a launch neither hands its
    // link to anybody nor takes links from others.
    QCOMPARE(nowhere.forward("larkspan://store"), DeepLinkRelay::Forward::NobodyListens);
    QCOMPARE(nowhere.listen(), DeepLinkRelay::Listen::Failed);
}

void TestDeepLinks::busyInstanceStillTakesTheLinkAndNoSecondOneStarts()
{
    engine::BinaryMessenger messenger;
    DeepLinksNative native(&messenger, {"Larkspan"}, m_name);
    DeepLinksClient client(&messenger);
    QSignalSpy links(&client, &DeepLinksClient::linkReceived);

    // The first instance is busy for the whole second launch: it turns no event loop meanwhile.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kForwardEnv, m_name);
    env.insert("LARKSPAN_LINK_ARGS", QString("Larkspan\nlarkspan://store/pair?t=pair_busy"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    // waitForFinished blocks without turning this thread's event loop, unlike the qWaitFor in
    // launchSecond. The relay therefore can't answer while the child runs, yet the child must
    // still end with 0, forwarded, and not with 3 or 5.
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitCode(), 0);

    // Once free again, it finds the link waiting.
    QTRY_COMPARE(links.size(), 1);
    QCOMPARE(links.at(0).at(0).toString(), QString("larkspan://store/pair?t=pair_busy"));
}

void TestDeepLinks::launchesAtOnceLeaveOneInstance()
{
    // A QProcess can't be copied, so the list holds shared pointers to them.
    QList<std::shared_ptr<QProcess>> launches;
    for (int i = 0; i < 3; ++i) {
        auto launch = std::make_shared<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kLaunchEnv, m_name);
        env.insert("LARKSPAN_LINK_ARGS", QString("Larkspan\nlarkspan://store?item=l%1").arg(i));
        // Of three launches one becomes the instance and the other two hand over their links, so
        // the winner has two to wait for.
        env.insert("LARKSPAN_LINK_EXPECT", "2");
        launch->setProcessEnvironment(env);
        launches << launch;
    }
    // All are started before the first wait, so that their claims overlap.
    for (const auto &launch : launches)
        launch->start(QCoreApplication::applicationFilePath(), {});
    for (const auto &launch : launches)
        QVERIFY(launch->waitForFinished(30000));

    int first = 0, forwarded = 0;
    QStringList received;
    for (const auto &launch : launches) {
        const QStringList out = QString::fromUtf8(launch->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Both signs are needed: "first" shows that the launch won the claim, and code 3 that it
        // also got its two links. A winner that timed out ends with 7 and fails the count.
        if (launch->exitCode() == 3 && out.value(0) == "first") {
            ++first;
            received = out.mid(1);
        } else if (launch->exitCode() == 0 && out.isEmpty()) {
            ++forwarded;
        }
    }
    QCOMPARE(first, 1);
    QCOMPARE(forwarded, 2);
    // Which launch wins and in what order the links arrive is open, so only their number is
    // checked.
    QCOMPARE(received.size(), 2);
}

void TestDeepLinks::silentPeerIsDropped()
{
    DeepLinkRelay relay(m_name);
    // The timeout is shortened before listening starts, so it already holds for the first
    // connection.
    relay.setReadTimeout(200);
    QCOMPARE(relay.listen(), DeepLinkRelay::Listen::Listening);
    QLocalSocket silent;
    silent.connectToServer(m_name);
    QVERIFY(silent.waitForConnected(5000));
    // The peer connects and never writes, so the relay has to end the connection by itself. Both
    // ends live in this thread, and polling turns the event loop that serves them.
    QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 10000);
    // The relay still serves the next launch.
    QSignalSpy links(&relay, &DeepLinkRelay::linkReceived);
    QCOMPARE(launchSecond({"Larkspan", "larkspan://settings"}), 0);
    QTRY_COMPARE(links.size(), 1);
}

void TestDeepLinks::linksOfAnotherUserAreRefusedBothWays()
{
    // Only root may switch a child to another user id.
    if (::geteuid() != 0)
        QSKIP("needs root to run a child as another user");
    // A folder both may enter, as the shared temp folder is.
    QTemporaryDir shared(QStringLiteral("/tmp/larkspan-shared-XXXXXX"));
    // QTemporaryDir makes a folder that only its owner may enter, so the mode is opened up below;
    // m_dir would shut the other user out.
    QVERIFY(shared.isValid());
    ::chmod(QFile::encodeName(shared.path()).constData(), 0777);
    const QString name = shared.filePath("links");

    // Another user listens first: this launch hands it nothing and says so.
    QProcess stranger;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kStrangerEnv, "listen");
    env.insert(kListenEnv, name);
    stranger.setProcessEnvironment(env);
    stranger.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(stranger.waitForReadyRead(20000));
    // Reading this line takes it out of the buffer, so the later readAll holds just what the
    // stranger was sent.
    QCOMPARE(stranger.readLine(), QByteArray("listening\n"));
    DeepLinkRelay relay(name);
    QCOMPARE(relay.forward("larkspan://home/pair?t=pair_secret"), DeepLinkRelay::Forward::Stranger);
    // The stranger prints all it gets until its 5 s are over, so its output is only complete once
    // it has ended.
    QVERIFY(stranger.waitForFinished(20000));
    QCOMPARE(stranger.exitCode(), 0);
    QVERIFY(!stranger.readAll().contains("pair_secret"));
    // The second half listens on the same path, so it must be free whatever the stranger left
    // there.
    QFile::remove(name);

    // Another user reaches this instance's socket: its link is dropped unread.
    DeepLinkRelay listener(name);
    // The socket's mode is widened right after this, so that the other user can connect at all and
    // the refusal has to come from the relay.
    QCOMPARE(listener.listen(), DeepLinkRelay::Listen::Listening);
    ::chmod(QFile::encodeName(name).constData(), 0777);
    QSignalSpy links(&listener, &DeepLinkRelay::linkReceived);
    QSignalSpy activations(&listener, &DeepLinkRelay::activationRequested);
    QProcess sender;
    // Only the mode changes; kListenEnv still holds the same path, which the sender now connects
    // to.
    env.insert(kStrangerEnv, "send");
    sender.setProcessEnvironment(env);
    sender.start(QCoreApplication::applicationFilePath(), {});
    // The listener runs on this event loop, so it has to turn for the sender to be dropped.
    QVERIFY(QTest::qWaitFor([&] { return sender.state() == QProcess::NotRunning; }, 20000));
    // Code 0 proves that the sender did connect (9 would mean it didn't), so the empty spies below
    // stand for a refusal and not for a missed connection.
    QCOMPARE(sender.exitCode(), 0);
    QTest::qWait(100);
    QCOMPARE(links.size(), 0);
    // The refused connection must not bring the window to the front either.
    QCOMPARE(activations.size(), 0);
}

// The mode is checked before a QApplication is made, because a child builds a QCoreApplication of
// its own and a process can have only one application object.
LARK_TEST_ENTRY
{
    if (qEnvironmentVariableIsSet(kForwardEnv) || qEnvironmentVariableIsSet(kListenEnv)
        || qEnvironmentVariableIsSet(kLaunchEnv) || qEnvironmentVariableIsSet(kStrangerEnv))
        return runChild(argc, argv);
    QApplication app(argc, argv);
    TestDeepLinks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deep_links.moc"
