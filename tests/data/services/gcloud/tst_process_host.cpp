// The process host: the CLI's environment, finding the CLI, and children run without a shell.

#include "support/test_main.h"
#include "data/services/gcloud/host_start_error.h"
#include "data/services/gcloud/process_host.h"

#include <QCoro/QCoroTask>
#include <QtTest>

#include <memory>
#include "test_paths.h"

namespace {

// Runs ProcessHost against a fake gcloud and a fake login shell from the fixtures folder. runFake
// starts the fake CLI, reads its lines until none are left and then takes the exit code, while
// texts picks out one stream. The environment and lookup cases are tables of PATH strings. The
// host's calls are coroutines, so each slot blocks on them with QCoro::waitFor. The slots share
// the temporary folder dir_, and which_data also makes it the current directory of the test
// process.
const QString kFixtures = QStringLiteral(LARKSPAN_TEST_FIXTURES "/gcloud");
const QString kFakeCli = kFixtures + QStringLiteral("/sdk/bin/gcloud");
const QString kLoginShell = kFixtures + QStringLiteral("/login_shell");

// The expected paths take the fixed folders from the host's own list, so most rows need no change
// when that list changes.
QString fixedPath(const QString &home) { return ProcessHost::fixedFolders(home).join(u':'); }

// Holds the lines of both streams in the order the host gave them. Each line says through its
// error flag which stream it came from.
struct Ran {
    QList<HostLine> lines;
    int exitCode = 0;
};

// Runs the fake CLI with the given arguments and collects everything it printed.
Ran runFake(const QStringList &arguments)
{
    // The map passed to the child holds nothing but a PATH that leads nowhere, so the fake CLI
    // cannot lean on tools of the test machine.
    const HostEnvironment env{{QStringLiteral("PATH"), QStringLiteral("/nonexistent")}};
    std::unique_ptr<HostProcess> child = QCoro::waitFor(ProcessHost::start(kFakeCli, arguments, env));
    Ran ran;
    // An empty optional marks the end of the output. A blank line is still a line and does not
    // stop the loop.
    while (std::optional<HostLine> line = QCoro::waitFor(child->nextLine()))
        ran.lines << *line;
    ran.exitCode = QCoro::waitFor(child->exitCode());
    return ran;
}

// Keeps the order within one stream. Pass true for standard error and false for standard output.
QStringList texts(const QList<HostLine> &lines, bool error)
{
    QStringList out;
    for (const HostLine &line : lines) {
        if (line.error == error)
            out << line.text;
    }
    return out;
}

// The reason start gave for refusing the program; empty when it started.
QCoro::Task<QString> startFailureOf(QString program)
{
    try {
        // Only whether start throws matters here, so a child that does start is dropped at once.
        co_await ProcessHost::start(program, {}, {});
    } catch (const HostStartError &error) {
        co_return error.reason();
    }
    co_return QString();
}

// Writes a small shell script that succeeds. With executable set to false the content stays the
// same and only the execute bit is missing, so a refusal can come from nothing but the permission.
void makeExecutable(const QString &path, bool executable = true)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    QVERIFY(file.setPermissions(permissions));
}

} // namespace

class TestProcessHost : public QObject {
    Q_OBJECT

private slots:
    void sandbox();
    void loginShellChoice();
    void buildsEnvironment_data();
    void buildsEnvironment();
    void which_data();
    void which();
    void linesOfBothStreams();
    void carriageReturnsAndBadBytesOnStandardError();
    void argumentsReachTheChildUnchanged();
    void standardInputIsClosed();
    void exitCodeAndKill();
    void startFailure();
    void fileHelpers();

private:
    // Deleted with its contents when the test object goes. which, startFailure and fileHelpers all
    // put files here, so their names must not clash.
    QTemporaryDir dir_;
};

void TestProcessHost::sandbox()
{
    // The variable counts by being present, even when its value is empty.
    QVERIFY(ProcessHost::sandboxed({{QStringLiteral("APP_SANDBOX_CONTAINER_ID"), QString()}}));
    QVERIFY(!ProcessHost::sandboxed({{QStringLiteral("HOME"), QStringLiteral("/home/u")}}));

    // The overload without an argument reads the real process environment, so the variable has to
    // be set there for a moment.
    qputenv("APP_SANDBOX_CONTAINER_ID", "");
    QVERIFY(ProcessHost::sandboxed());
    QVERIFY(!ProcessHost::canRun());
    // Removed again so that the slots after this one do not run as if sandboxed.
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
    QVERIFY(ProcessHost::canRun());
}

void TestProcessHost::loginShellChoice()
{
    // Without SHELL the host falls back to zsh.
    QCOMPARE(ProcessHost::loginShellOf({}), QStringLiteral("/bin/zsh"));
    QCOMPARE(ProcessHost::loginShellOf({{QStringLiteral("SHELL"), QStringLiteral("/bin/fish")}}),
             QStringLiteral("/bin/fish"));
}

void TestProcessHost::buildsEnvironment_data()
{
    QTest::addColumn<HostEnvironment>("env");
    QTest::addColumn<QString>("path");

    // Builds the app's environment for one row. The mode and login path go to the fake shell
    // through variables. A missing appPath leaves PATH out of the map, which is a different case
    // from an empty PATH.
    const auto env = [](const QString &mode, const QString &loginPath, const std::optional<QString> &appPath) {
        HostEnvironment e{{QStringLiteral("SHELL"), kLoginShell},
                          {QStringLiteral("HOME"), QStringLiteral("/home/u")},
                          {QStringLiteral("FAKE_LOGIN_MODE"), mode},
                          {QStringLiteral("FAKE_LOGIN_PATH"), loginPath}};
        if (appPath)
            e.insert(QStringLiteral("PATH"), *appPath);
        return e;
    };
    const QString fixed = fixedPath(QStringLiteral("/home/u"));

    // The shell reports /login/a, /usr/bin and /login/b, and the app already has /usr/bin. So only
    // /login/a and /login/b move to the front, and /usr/bin keeps its place among the app's
    // entries.
    QTest::newRow("login entries the app lacks come first, in the shell's order")
        << env("", "/login/a:/usr/bin:/login/b", "/usr/bin:/bin")
        << "/login/a:/login/b:/usr/bin:/bin:" + fixed;
    // Unix shells read an empty PATH entry as the current directory, so a stray colon must not
    // survive the merge.
    QTest::newRow("empty entries are dropped")
        << env("", ":/x::", "/usr/bin::/bin:") << "/x:/usr/bin:/bin:" + fixed;
    // The app already lists /usr/local/bin, so it stays in front and only the other fixed folders
    // are appended. This row spells the folders out instead of asking the host.
    QTest::newRow("a fixed folder already there is not added twice")
        << env("fail", "", "/usr/local/bin:/usr/bin")
        << "/usr/local/bin:/usr/bin:/opt/homebrew/bin:/home/u/google-cloud-sdk/bin:"
           "/opt/homebrew/share/google-cloud-sdk/bin:/usr/lib/google-cloud-sdk/bin:/snap/bin";
    QTest::newRow("no PATH at all") << env("", "/login", std::nullopt) << "/login:" + fixed;
    // In this row and the ones below for a failing shell, /login is on offer but must not show up.
    // The app's own PATH and the fixed folders are used instead.
    QTest::newRow("shell fails") << env("fail", "/login", "/bin") << "/bin:" + fixed;
    QTest::newRow("no markers") << env("nomarker", "/login", "/bin") << "/bin:" + fixed;
    QTest::newRow("output not UTF-8") << env("badutf8", "/login", "/bin") << "/bin:" + fixed;
    // Depends on the time limit that buildsEnvironment passes in.
    QTest::newRow("shell too slow is killed") << env("slow", "/login", "/bin") << "/bin:" + fixed;

    HostEnvironment missingShell = env("", "/login", "/bin");
    missingShell.insert(QStringLiteral("SHELL"), QStringLiteral("/nonexistent/shell"));
    QTest::newRow("shell missing") << missingShell << "/bin:" + fixed;

    // The login shell is set to fail in this case and the next, so the result depends on the home
    // folder alone.
    HostEnvironment windowsHome = env("fail", "", "/bin");
    windowsHome.remove(QStringLiteral("HOME"));
    windowsHome.insert(QStringLiteral("USERPROFILE"), QStringLiteral("C:/Users/u"));
    QTest::newRow("home from USERPROFILE") << windowsHome << "/bin:" + fixedPath(QStringLiteral("C:/Users/u"));

    HostEnvironment noHome = env("fail", "", "/bin");
    noHome.remove(QStringLiteral("HOME"));
    QTest::newRow("no home at all") << noHome << "/bin:" + fixedPath(QString());
}

void TestProcessHost::buildsEnvironment()
{
    QFETCH(HostEnvironment, env);
    QFETCH(QString, path);

    // The limit of 1500 ms bounds the wait for the login shell. The slow row takes at least that
    // long, and the other rows must answer within it.
    const HostEnvironment built =
        QCoro::waitFor(ProcessHost::buildEnvironment(env, std::chrono::milliseconds(1500)));
    QCOMPARE(built.value(QStringLiteral("PATH")), path);
    // Everything else is the app's environment unchanged.
    HostEnvironment rest = built;
    // PATH is the one entry allowed to differ. Putting the old value back lets the whole map be
    // compared at once.
    rest.insert(QStringLiteral("PATH"), env.value(QStringLiteral("PATH")));
    // When the app had no PATH, the insert above has added an empty one, which would make the maps
    // differ.
    if (!env.contains(QStringLiteral("PATH")))
        rest.remove(QStringLiteral("PATH"));
    QCOMPARE(rest, env);
}

void TestProcessHost::which_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found"); // relative to the temporary folder; empty for none

    QVERIFY(dir_.isValid());
    QDir root(dir_.path());
    // The entry "folder/gcloud" creates a directory with the program's name, for the row that must
    // refuse it.
    for (const char *name : {"empty", "first", "second", "folder/gcloud", "plain", "rel", "link"})
        QVERIFY(root.mkpath(QString::fromLatin1(name)));
    makeExecutable(root.filePath("first/gcloud"));
    makeExecutable(root.filePath("second/gcloud"));
    makeExecutable(root.filePath("plain/gcloud"), false);
    makeExecutable(root.filePath("rel/gcloud"));
    QVERIFY(QFile::link(root.filePath("first/gcloud"), root.filePath("link/gcloud")));
    // A relative entry would resolve here if it were followed.
    QVERIFY(QDir::setCurrent(root.path()));

    // An entry starting with @ is placed under the temporary folder and any other is kept as
    // written. So "@empty:rel" becomes the full path of empty, a colon and a plain "rel".
    const auto at = [&root](const char *entries) {
        QStringList out;
        for (const QString &entry : QString::fromLatin1(entries).split(u':'))
            out << (entry.isEmpty() || !entry.startsWith(u'@') ? entry : root.filePath(entry.mid(1)));
        return out.join(u':');
    };
    QTest::newRow("first entry holding one wins") << at("@empty:@first:@second") << "first/gcloud";
    // Splitting keeps the empty parts, so the leading and trailing colons reach which() unchanged.
    QTest::newRow("empty entries skipped") << at("::@second:") << "second/gcloud";
    QTest::newRow("a folder named gcloud is refused") << at("@folder:@second") << "second/gcloud";
    QTest::newRow("a file that cannot run is refused") << at("@plain:@second") << "second/gcloud";
    // From the current directory both spellings lead to a runnable gcloud, so they are refused for
    // being relative and not for a missing file.
    QTest::newRow("relative entries are refused") << at("rel:./rel:@second") << "second/gcloud";
    QTest::newRow("only relative entries") << at("rel:.") << "";
    // The answer is the path of the link itself, not of the file it points to.
    QTest::newRow("a link to an executable counts") << at("@link") << "link/gcloud";
    QTest::newRow("nothing anywhere") << at("@empty:/nonexistent") << "";
}

void TestProcessHost::which()
{
    QFETCH(QString, path);
    QFETCH(QString, found);

    const std::optional<QString> result = ProcessHost::which({{QStringLiteral("PATH"), path}});
    if (found.isEmpty())
        QCOMPARE(result, std::nullopt);
    else
        QCOMPARE(result, std::optional<QString>(QDir(dir_.path()).filePath(found)));
}

void TestProcessHost::linesOfBothStreams()
{
    const Ran ran = runFake({QStringLiteral("test"), QStringLiteral("lines")});
    // The streams are compared one at a time. How their lines interleave is left open.
    QCOMPARE(texts(ran.lines, false), (QStringList{"out one", "out two"}));
    QCOMPARE(texts(ran.lines, true), (QStringList{"ERROR: (gcloud) something failed", "WARNING: plain stderr"}));
    QCOMPARE(ran.exitCode, 0);
}

void TestProcessHost::carriageReturnsAndBadBytesOnStandardError()
{
    const Ran crlf = runFake({QStringLiteral("test"), QStringLiteral("crlf")});
    // Comparing the whole list also shows that no carriage return, extra blank line or standard
    // output came along.
    QCOMPARE(crlf.lines, (QList<HostLine>{{"first", true}, {"second", true}}));

    const Ran bad = runFake({QStringLiteral("test"), QStringLiteral("badutf8")});
    // A byte that is not UTF-8 turns into U+FFFD and the rest of its line survives. Valid text
    // such as the é is decoded as usual.
    QCOMPARE(texts(bad.lines, false),
             (QStringList{QString::fromUtf8("café ok"), QStringLiteral("bad ") + QChar(0xFFFD) + " byte"}));
}

void TestProcessHost::argumentsReachTheChildUnchanged()
{
    // Each argument is one word for the child: nothing is expanded, split or chained.
    const Ran ran = runFake({"test", "args", "two words", "$HOME", ";", "*", "", "a|b", "it's"});
    QCOMPARE(texts(ran.lines, false),
             (QStringList{"[two words]", "[$HOME]", "[;]", "[*]", "[]", "[a|b]", "[it's]"}));
}

void TestProcessHost::standardInputIsClosed()
{
    const Ran ran = runFake({QStringLiteral("test"), QStringLiteral("stdin")});
    // The fake CLI meets the end of its input at once. With an open input, a command that asks a
    // question could wait forever.
    QCOMPARE(texts(ran.lines, false), QStringList{"end of input"});
}

void TestProcessHost::exitCodeAndKill()
{
    QCOMPARE(runFake({QStringLiteral("test"), QStringLiteral("exit"), QStringLiteral("3")}).exitCode, 3);

    std::unique_ptr<HostProcess> child = QCoro::waitFor(
        ProcessHost::start(kFakeCli, {QStringLiteral("test"), QStringLiteral("sleep")},
                           {{QStringLiteral("PATH"), QStringLiteral("/nonexistent")}}));
    // Waiting for the first line makes sure the child is really running before its state is
    // checked and it is killed.
    QCOMPARE(QCoro::waitFor(child->nextLine()), std::optional<HostLine>(HostLine{"started", false}));
    QVERIFY(child->isRunning());
    // Not finished within a short wait, so the limit gives none.
    QCOMPARE(QCoro::waitFor(child->exitCode(QDeadlineTimer(50))), std::nullopt);
    child->kill();
    // After the kill the output ends, so asking for another line gives none instead of blocking.
    QCOMPARE(QCoro::waitFor(child->nextLine()), std::nullopt);
    QCOMPARE(QCoro::waitFor(child->exitCode()), -15); // ended by the termination signal
}

void TestProcessHost::startFailure()
{
    const QString plain = QDir(dir_.path()).filePath(QStringLiteral("not-executable"));
    // This file exists but lacks the execute bit, while the other program tried below does not
    // exist at all.
    makeExecutable(plain, false);
    for (const QString &program : {QStringLiteral("/nonexistent/gcloud"), plain})
        QVERIFY2(!QCoro::waitFor(startFailureOf(program)).isEmpty(), qPrintable(program));
}

void TestProcessHost::fileHelpers()
{
    QDir root(dir_.path());
    QFile good(root.filePath(QStringLiteral("good.txt")));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write("h\xC3\xA9llo\n");
    good.close();
    QFile bad(root.filePath(QStringLiteral("bad.txt")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The byte FF never occurs in UTF-8, so the file cannot be decoded.
    bad.write("b\xFF");
    bad.close();

    QCOMPARE(QCoro::waitFor(ProcessHost::readText(good.fileName())), std::optional<QString>(QString::fromUtf8("héllo\n")));
    // A file is all or nothing: one bad byte gives no text, unlike child output, where it is
    // replaced.
    QCOMPARE(QCoro::waitFor(ProcessHost::readText(bad.fileName())), std::nullopt);
    QCOMPARE(QCoro::waitFor(ProcessHost::readText(root.filePath(QStringLiteral("missing")))), std::nullopt);

    const QString link = root.filePath(QStringLiteral("good-link"));
    QVERIFY(QFile::link(good.fileName(), link));
    // The expected path is resolved too, because the temporary folder may itself lie behind a
    // link.
    QCOMPARE(QCoro::waitFor(ProcessHost::realPath(link)), QFileInfo(good.fileName()).canonicalFilePath());
    // A path that cannot be resolved comes back as it was given.
    QCOMPARE(QCoro::waitFor(ProcessHost::realPath(QStringLiteral("/nonexistent/x"))), QStringLiteral("/nonexistent/x"));
}

LARK_TEST_GUILESS_MAIN(TestProcessHost)
#include "tst_process_host.moc"
