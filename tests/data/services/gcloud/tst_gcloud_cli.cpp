// The cloud CLI client against the fake CLI: detection, queries and their limit, runs, kill, the tree file.

#include "support/test_main.h"
#include "data/services/gcloud/gcloud_cli.h"
#include "data/services/gcloud/host_start_error.h"
#include "data/services/gcloud/process_host.h"

#include <QCoro/QCoroTask>
#include <QtTest>
#include "test_paths.h"

namespace {

// Runs the CLI client against a fake gcloud started as a child process and checks what comes back.
// A fresh state folder is made before each test; files written there tell the fake what to answer,
// and its "calls" file is read back to see what was started. Tests hand detectIn an environment
// holding only the folder under test, and then call run, projects or completionTree on the same
// client, which remembers the path it found. Coroutines are driven to their end with
// QCoro::waitFor, or left pending while waitUntil runs the event loop.
const QString kSdk = QStringLiteral(LARKSPAN_TEST_FIXTURES "/gcloud/sdk");
const QString kFakeCli = kSdk + QStringLiteral("/bin/gcloud");

// Creates missing parent folders first, so a deep path such as the decoy tree file needs no setup.
// QVERIFY returns only from this helper: a failed open marks the test as failed, but the caller
// still runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Waits until the condition holds, running the event loop meanwhile.
bool waitUntil(const std::function<bool()> &condition)
{
    // Returns as soon as the condition holds, or false after 10000 ms. Callers wrap it in QVERIFY
    // so that a timeout becomes a failure instead of a hang.
    return QTest::qWaitFor(condition, 10000);
}

} // namespace

class TestGcloudCli : public QObject {
    Q_OBJECT

private slots:
    void init();
    void detectsTheCli_data();
    void detectsTheCli();
    void notFound();
    void queryLimitCoversTheWholeQuery();
    void projects();
    void runReportsEveryLine();
    void secondRunIsRefusedAndCancelKills();
    void startFailurePassesOn();
    void findsTheTreeFile_data();
    void findsTheTreeFile();
    void errorLine_data();
    void errorLine();

private:
    HostEnvironment envWith(const QString &binFolder) const;
    QStringList calls() const;

    // Holds the files that steer the fake CLI. Deleting the object removes the folder from disk.
    std::unique_ptr<QTemporaryDir> state_;
};

void TestGcloudCli::init()
{
    // Qt Test calls init before every test function and every data row. Assigning the new folder
    // deletes the previous one, so an account, "hang" or "calls" file from one row can't reach the
    // next.
    state_ = std::make_unique<QTemporaryDir>();
    QVERIFY(state_->isValid());
}

// Needs state_, so it can be used only after init has run. The second variable tells the fake CLI
// which state folder belongs to this test.
HostEnvironment TestGcloudCli::envWith(const QString &binFolder) const
{
    // Only the folder under test: a real CLI elsewhere on this machine must never be found.
    return {{QStringLiteral("PATH"), binFolder},
            {QStringLiteral("FAKE_GCLOUD_STATE"), state_->path()}};
}

// One entry per started command, its arguments joined by blanks, as in "test lines". A missing
// file gives an empty list, which is what notFound expects when nothing was started.
QStringList TestGcloudCli::calls() const
{
    QFile file(state_->filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void TestGcloudCli::detectsTheCli_data()
{
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QByteArray>("project");
    QTest::addColumn<bool>("signedIn");

    QTest::newRow("signed in with a project") << QByteArray("me@example.com\n") << QByteArray("  my-project \n") << true;
    // A default QByteArray is null, so neither file is written for this row. The next row does
    // write an account file, but one with only white space in it.
    QTest::newRow("no account configured") << QByteArray() << QByteArray() << false;
    // The account trims to nothing, so the client counts as signed out even though the project
    // "p-1" is set.
    QTest::newRow("blank account") << QByteArray("\n  \n") << QByteArray("p-1\n") << false;
}

void TestGcloudCli::detectsTheCli()
{
    QFETCH(QByteArray, account);
    QFETCH(QByteArray, project);
    QFETCH(bool, signedIn);
    // The test is for null, not for empty: null leaves the file out altogether.
    if (!account.isNull())
        writeFile(state_->filePath(QStringLiteral("account")), account);
    if (!project.isNull())
        writeFile(state_->filePath(QStringLiteral("project")), project);

    GcloudCli cli;
    const GcloudInfo info = QCoro::waitFor(cli.detectIn(envWith(kSdk + QStringLiteral("/bin"))));
    QCOMPARE(info.path, std::optional<QString>(kFakeCli));
    QCOMPARE(info.version, QStringLiteral("460.0.0"));
    // The answers must come back trimmed: "  my-project \n" is reported as "my-project".
    QCOMPARE(info.account, QString::fromUtf8(account).trimmed());
    QCOMPARE(info.project, QString::fromUtf8(project).trimmed());
    QCOMPARE(info.signedIn(), signedIn);
    // Detection also stores the path in the client, and the later calls rely on it.
    QCOMPARE(cli.cliPath(), info.path);
}

void TestGcloudCli::notFound()
{
    GcloudCli cli;
    // Before detect nothing is started.
    GcloudResult early = QCoro::waitFor(cli.run({QStringLiteral("test"), QStringLiteral("lines")}, {}));
    // A missing CLI is an ordinary result with exit code 127, the code POSIX shells use for a
    // command not found. Nothing is thrown.
    QCOMPARE(early, (GcloudResult{127, GcloudCli::notFoundMessage}));

    const GcloudInfo info = QCoro::waitFor(cli.detectIn(envWith(QStringLiteral("/nonexistent"))));
    QCOMPARE(info, GcloudInfo::notFound());
    QVERIFY(!info.signedIn());
    // After a failed detection the client can still be called: run gives 127, projects an empty
    // list and completionTree no value.
    QCOMPARE(QCoro::waitFor(cli.run({QStringLiteral("projects"), QStringLiteral("list")}, {})).exitCode, 127);
    QCOMPARE(QCoro::waitFor(cli.projects()), QStringList());
    QCOMPARE(QCoro::waitFor(cli.completionTree()), std::nullopt);
    QCOMPARE(calls(), QStringList());
}

void TestGcloudCli::queryLimitCoversTheWholeQuery()
{
    // Every query prints an answer and then never ends: the limit kills it and the answer is dropped.
    writeFile(state_->filePath(QStringLiteral("hang")), "");
    GcloudCli cli;
    // Set before detectIn, because the queries already start inside that call.
    cli.setQueryLimit(std::chrono::milliseconds(300));
    // A QCoro task runs at once up to its first real wait. Keeping it unawaited here lets the test
    // count the children before any of them is killed.
    QCoro::Task<GcloudInfo> detecting = cli.detectIn(envWith(kSdk + QStringLiteral("/bin")));
    // The three queries run side by side: all started before detect first waits. (How far each got
    // before the limit is up to the machine's speed.)
    QCOMPARE(ProcessHost::runningChildren(), 3);
    const GcloudInfo info = QCoro::waitFor(std::move(detecting));
    // The path is still reported although every query was killed, so it doesn't depend on their
    // answers. The three fields below do, and stay empty.
    QCOMPARE(info.path, std::optional<QString>(kFakeCli));
    QCOMPARE(info.version, QString());
    QCOMPARE(info.account, QString());
    QCOMPARE(info.project, QString());
}

void TestGcloudCli::projects()
{
    // Lines are trimmed and blank ones dropped: "  beta-two " becomes "beta-two", and the empty
    // last line adds no entry.
    writeFile(state_->filePath(QStringLiteral("projects")), "alpha-one\n  beta-two \n\n");
    GcloudCli cli;
    QCoro::waitFor(cli.detectIn(envWith(kSdk + QStringLiteral("/bin"))));
    QCOMPARE(QCoro::waitFor(cli.projects()), (QStringList{"alpha-one", "beta-two"}));
}

void TestGcloudCli::runReportsEveryLine()
{
    GcloudCli cli;
    QCoro::waitFor(cli.detectIn(envWith(kSdk + QStringLiteral("/bin"))));
    QList<HostLine> seen;
    const GcloudResult result = QCoro::waitFor(
        cli.run({QStringLiteral("test"), QStringLiteral("exit"), QStringLiteral("3")},
                [&seen](const HostLine &line) { seen << line; }));
    // A command that fails is still a normal result: its own exit code 3 is passed on with its
    // output.
    QCOMPARE(result, (GcloudResult{3, QStringLiteral("failing\n")}));
    // The callback gets the line without its line feed, while the collected output above keeps it.
    QCOMPARE(seen, (QList<HostLine>{{"failing", false}}));
    QVERIFY(!cli.isRunning());

    // The same client can run again once the first run is over. With an empty callback the whole
    // output is still collected.
    const GcloudResult lines = QCoro::waitFor(cli.run({QStringLiteral("test"), QStringLiteral("lines")}, {}));
    QCOMPARE(lines.exitCode, 0);
    QCOMPARE(lines.output.count(u'\n'), 4);
    QCOMPARE(lines.errorLine(), QStringLiteral("ERROR: (gcloud) something failed"));
}

void TestGcloudCli::secondRunIsRefusedAndCancelKills()
{
    GcloudCli cli;
    QCoro::waitFor(cli.detectIn(envWith(kSdk + QStringLiteral("/bin"))));
    bool started = false;
    std::optional<GcloudResult> first;
    const QStringList sleep{QStringLiteral("test"), QStringLiteral("sleep")};
    // The first run has to stay pending while the test goes on, so it lives in its own coroutine.
    // That coroutine reads its captures through the lambda object, so firstRun and the captured
    // locals must outlive it.
    auto firstRun = [&]() -> QCoro::Task<> {
        first = co_await cli.run(sleep, [&started](const HostLine &) { started = true; });
    };
    auto running = firstRun();
    // Waits for the first output line, which shows that the child is really running. Cancelling
    // earlier could kill it before it printed the "started" expected below.
    QVERIFY(waitUntil([&] { return started; }));
    QVERIFY(cli.isRunning());

    const GcloudResult second = QCoro::waitFor(cli.run({QStringLiteral("test"), QStringLiteral("lines")}, {}));
    // A second run is neither queued nor started: it gets -1 and the busy message at once, and the
    // call record below confirms it.
    QCOMPARE(second, (GcloudResult{-1, GcloudCli::busyMessage}));
    QCOMPARE(calls().count(QStringLiteral("test lines")), 0);

    cli.cancel();
    // The killed run finishes through the event loop, so its result is awaited here and not read
    // straight after cancel.
    QVERIFY(waitUntil([&] { return first.has_value(); }));
    QCOMPARE(first->exitCode, -15);
    // What was printed before the kill is kept in the result.
    QCOMPARE(first->output, QStringLiteral("started\n"));
    QVERIFY(!cli.isRunning());
    cli.cancel(); // nothing running: nothing happens
}

void TestGcloudCli::startFailurePassesOn()
{
    // A private copy, because the test deletes the CLI and the shared fixture must stay.
    QTemporaryDir bin;
    const QString copy = bin.filePath(QStringLiteral("gcloud"));
    QVERIFY(QFile::copy(kFakeCli, copy));
    GcloudCli cli;
    QCoro::waitFor(cli.detectIn(envWith(bin.path())));
    // Removed between detection and run: the client still holds a path, but nothing can be started
    // from it. That raises HostStartError, unlike a CLI that was never found, which gives 127.
    QVERIFY(QFile::remove(copy));

    const QStringList arguments{QStringLiteral("projects"), QStringLiteral("list")};
    // Turns the exception into its reason inside the coroutine. An empty string means that nothing
    // was thrown, so the check below wants text.
    auto attempt = [&cli, &arguments]() -> QCoro::Task<QString> {
        try {
            co_await cli.run(arguments, {});
        } catch (const HostStartError &error) {
            co_return error.reason();
        }
        co_return QString();
    };
    QVERIFY(!QCoro::waitFor(attempt()).isEmpty());
    QVERIFY(!cli.isRunning()); // a later run is not refused
}

void TestGcloudCli::findsTheTreeFile_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected"); // "tree" (the fixture), "decoy", or "" for none

    QTest::newRow("beside the CLI's own bin folder") << "sdk" << "tree";
    QTest::newRow("a link's target SDK before the link's folder") << "link-into-sdk" << "tree";
    QTest::newRow("the link's folder when the target has none") << "link-into-bare" << "decoy";
    QTest::newRow("no bin folder: the SDK root query") << "no-bin" << "tree";
    QTest::newRow("no bin folder and no SDK root") << "no-bin-no-root" << "";
}

void TestGcloudCli::findsTheTreeFile()
{
    QFETCH(QString, layout);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QDir root(dir.path());
    // Written for every layout, at the place that belongs to a CLI in usr/local/bin: up one
    // folder, then data/cli. In "link-into-sdk" both trees exist, so finding the fixture shows
    // that the link's target is tried first.
    const QString decoy = root.filePath(QStringLiteral("usr/local/data/cli/gcloud_completions.py"));
    writeFile(decoy, "decoy");
    QString binFolder = kSdk + QStringLiteral("/bin");
    if (layout.startsWith(u"link")) {
        QString target = kFakeCli;
        if (layout == u"link-into-bare") {
            // A copy in a bin folder with no data folder beside it, so the search has to fall back
            // to the folder of the link.
            target = root.filePath(QStringLiteral("bare/bin/gcloud"));
            QVERIFY(root.mkpath(QStringLiteral("bare/bin")));
            QVERIFY(QFile::copy(kFakeCli, target));
        }
        QVERIFY(root.mkpath(QStringLiteral("usr/local/bin")));
        QVERIFY(QFile::link(target, root.filePath(QStringLiteral("usr/local/bin/gcloud"))));
        binFolder = root.filePath(QStringLiteral("usr/local/bin"));
    } else if (layout.startsWith(u"no-bin")) {
        // The folder is called "tools", so the tree can't be found from a bin folder and the SDK
        // root has to be asked for.
        binFolder = root.filePath(QStringLiteral("tools"));
        QVERIFY(root.mkpath(QStringLiteral("tools")));
        QVERIFY(QFile::copy(kFakeCli, root.filePath(QStringLiteral("tools/gcloud"))));
        // Only "no-bin" gives the fake a root to answer with. "no-bin-no-root" leaves the file out
        // and must end with no tree.
        if (layout == u"no-bin")
            writeFile(state_->filePath(QStringLiteral("sdk_root")), (kSdk + u'\n').toUtf8());
    }

    GcloudCli cli;
    QCoro::waitFor(cli.detectIn(envWith(binFolder)));
    QVERIFY(cli.cliPath().has_value());
    const std::optional<QString> text = QCoro::waitFor(cli.completionTree());
    if (expected.isEmpty()) {
        QCOMPARE(text, std::nullopt);
    } else {
        // The two trees are told apart by content: the decoy holds just its own name, the fixture
        // the name of the tree variable.
        QVERIFY(text.has_value());
        if (expected == u"decoy")
            QCOMPARE(*text, QStringLiteral("decoy"));
        else
            QVERIFY(text->contains(QStringLiteral("STATIC_COMPLETION_CLI_TREE")));
    }
}

void TestGcloudCli::errorLine_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("line");

    QTest::newRow("last ERROR line wins over later text")
        << "ERROR: first\nERROR: (gcloud) second\nsee the docs\n" << "ERROR: (gcloud) second";
    // Without an ERROR line the last line that isn't blank is taken and trimmed, so "  two  "
    // gives "two".
    QTest::newRow("no ERROR line: the last line") << "one\n  two  \n\n" << "two";
    QTest::newRow("only blank lines") << "\n   \n\n" << "";
    QTest::newRow("empty") << "" << "";
}

void TestGcloudCli::errorLine()
{
    QFETCH(QString, output);
    QFETCH(QString, line);
    // Works on the stored output alone, so no process or detection is needed.
    QCOMPARE((GcloudResult{1, output}.errorLine()), line);
}

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included here, after
// the class is complete.
LARK_TEST_GUILESS_MAIN(TestGcloudCli)
#include "tst_gcloud_cli.moc"
