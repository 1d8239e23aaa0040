// The console model against the fake CLI: splitting, masking, refused operators, history, echo and sign-in.

#include "support/test_main.h"
#include "data/services/gcloud/gcloud_console.h"
#include "data/services/gcloud/process_host.h"
#include "data/services/gcloud/split_command_line.h"

#include <QCoro/QCoroTask>
#include <QProcess>
#include <QtTest>
#include <algorithm>
#include "test_paths.h"

namespace {

// The macro has to expand to a string literal, since it is joined with "/gcloud" at compile time.
// kSdkBin is built from this constant, so it must stay below it.
const QString kFixtures = QStringLiteral(LARKSPAN_TEST_FIXTURES "/gcloud");
const QString kSdkBin = kFixtures + QStringLiteral("/sdk/bin");

// Flattens the log so that one list comparison checks both text and error flag: the line {"Missing
// closing quote", true} becomes "! Missing closing quote", while an ordinary line keeps its text
// unchanged.
QStringList texts(const QList<HostLine> &lines)
{
    QStringList out;
    for (const HostLine &line : lines)
        out << (line.error ? QStringLiteral("! ") : QString()) + line.text;
    return out;
}

// Keeps the event loop turning while it polls, so coroutines and child processes make progress. It
// returns false after 30 seconds, which is why callers wrap it in QVERIFY.
bool waitForConsole(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 30000); }

// Set in a copy of this program that detects with a console it never ends, then quits.
const char *const kExitChildEnv = "LARK_CONSOLE_EXIT_CHILD";

// Each of the three questions detect asks hangs until killed.
const QByteArray kHangingDetect = "> --version\nhang\n> config get-value account\nhang\n"
                                  "> config get-value project\nhang\n";

// Process ids the fake CLI has written to the state folder, one per line. A file that does not
// exist yet gives an empty list, so this can be polled before the first child has started.
QList<qint64> pidsIn(const QString &stateFolder)
{
    QFile file(stateFolder + QStringLiteral("/pids"));
    QList<qint64> pids;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                pids << line.trimmed().toLongLong();
    return pids;
}

// Gone, or ended and only waiting for its parent to notice.
bool ended(qint64 pid)
{
    // The entry disappears once the parent has collected the process, so a failed open counts as
    // ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The command name stands in parentheses and may itself contain blanks or a closing
    // parenthesis, so the search runs from the end. In "42 (a) b) Z 1" the last ')' is the one
    // after b, and the state letter sits two characters further on.
    const qsizetype close = text.lastIndexOf(')');
    // A text without ')' means the process vanished between open and read. Z marks a process that
    // has exited but has not been collected yet.
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

bool allEnded(const QList<qint64> &pids)
{
    // An empty list also gives true, so callers must first make sure that the expected pids were
    // recorded.
    return std::all_of(pids.cbegin(), pids.cend(), ended);
}

// Body of the second process that noChildOutlivesTheApp starts. It returns 0 once three queries
// are hanging and 3 if they never appear, so the parent can tell a failed setup from a leaked
// child.
int runExitChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Never deleted: it stands for a console still open when the app quits mid-detection.
    auto *console = new GcloudConsole();
    // The returned task is dropped on purpose: the coroutine has already started and goes on under
    // the event loop that qWaitFor runs below.
    console->detect();
    const QString state = qEnvironmentVariable("FAKE_GCLOUD_STATE");
    if (!QTest::qWaitFor([&state] { return pidsIn(state).size() >= 3; }, 30000))
        return 3;
    return 0;
}

} // namespace

// The tests talk to the fake CLI through the files in state_: they write its answers there before
// a command and read back the calls and pids it recorded. Most steps block on QCoro::waitFor;
// tests that must act during a command start it in a local coroutine and poll instead.
class TestGcloudConsole : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before everything and init before each test function, and
    // again before each data row. A slot ending in _data fills the table for the slot of the same
    // name.
    void initTestCase();
    void init();
    void splitsLikeAShell_data();
    void splitsLikeAShell();
    void unclosedQuotesRaise_data();
    void unclosedQuotesRaise();
    void masks_data();
    void masks();
    void masksSecretFlags_data();
    void masksSecretFlags();
    void refusesShellOperators_data();
    void refusesShellOperators();
    void runsTypedCommands();
    void masksEverythingEchoed();
    void historyAndLogLimits();
    void linesThatRunNothing();
    void busyConsoleRefusesMore();
    void followUps();
    void detectLoadsProjectsAndASharedCompleter();
    void completionOffersMaskWhatTheEchoMasks();
    void secretFlagsAreMaskedInTheEchoAndTheOffers();
    void notFoundAndStartFailure();
    void signIn();
    void sandboxStartsNothing();
    void disposeStopsEverything();
    void noChildOutlivesTheConsole_data();
    void noChildOutlivesTheConsole();
    void noChildOutlivesTheApp();

private:
    void writeState(const QString &name, const QByteArray &content);
    QStringList calls() const;
    std::unique_ptr<GcloudConsole> detected();

    // Lives as long as the test object and deletes its folder at the end, so the path handed to
    // the fake CLI stays valid for the whole run.
    QTemporaryDir state_;
};

// Points the process environment at the fixtures before any console exists. Children inherit these
// variables, which is how the fake CLI learns where its state folder is.
void TestGcloudConsole::initTestCase()
{
    QVERIFY(state_.isValid());
    // The built environment comes from this process's own: only the fake CLI may be found.
    qputenv("PATH", kSdkBin.toUtf8());
    qputenv("SHELL", (kFixtures + QStringLiteral("/login_shell")).toUtf8());
    qputenv("FAKE_LOGIN_PATH", "");
    qputenv("FAKE_GCLOUD_STATE", state_.path().toUtf8());
    // An inherited value would keep detection from starting anything, as sandboxStartsNothing
    // shows.
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
    const HostEnvironment env = QCoro::waitFor(ProcessHost::environment());
    // Guards the whole run: if another gcloud were found first, the tests would run real commands.
    // A failure here makes Qt Test skip the test functions.
    QCOMPARE(ProcessHost::which(env), std::optional<QString>(kSdkBin + QStringLiteral("/gcloud")));
}

// Removes the answers and recorded calls of the previous test or data row. The folder itself must
// stay, because the environment variable keeps naming it.
void TestGcloudConsole::init()
{
    for (const QString &name : QDir(state_.path()).entryList(QDir::Files))
        QFile::remove(state_.filePath(name));
}

// Replaces the whole file. It is closed on return, so a CLI started afterwards reads the full
// content. A failing QVERIFY leaves this helper only: the failure is recorded, but the calling
// test carries on.
void TestGcloudConsole::writeState(const QString &name, const QByteArray &content)
{
    QFile file(state_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// One entry per CLI call, with its arguments joined by blanks, such as "config get-value account".
// No file means nothing was called. Detection makes calls too, so tests compare with a count taken
// after it.
QStringList TestGcloudConsole::calls() const
{
    QFile file(state_.filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Blocks until detection has finished. The completer may still be loading at that point, so tests
// that need it wait for hasCompleter() as well.
std::unique_ptr<GcloudConsole> TestGcloudConsole::detected()
{
    auto console = std::make_unique<GcloudConsole>();
    QCoro::waitFor(console->detect());
    return console;
}

void TestGcloudConsole::splitsLikeAShell_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("runs of blanks") << "a  b\tc\nd " << QStringList{"a", "b", "c", "d"};
    // Quotes start a word even with nothing between them, so an empty argument can be passed on,
    // unlike a run of blanks, which only separates.
    QTest::newRow("an empty pair of quotes is a word") << "a '' b" << QStringList{"a", "", "b"};
    QTest::newRow("a backslash joins across a blank") << R"(a\ b c)" << QStringList{"a b", "c"};
    // Inside double quotes the backslash disappears only before a double quote, a dollar sign, a
    // backtick or another backslash. Before n it stays, so \n remains two characters and does not
    // become a line feed.
    QTest::newRow("double quotes: four escapes, the rest literal")
        << R"("x \"y\" \$z \` \\ \n")" << QStringList{R"(x "y" $z ` \ \n)"};
    QTest::newRow("single quotes: everything literal") << R"('a\b "c" $d')" << QStringList{R"(a\b "c" $d)"};
    // Quotes do not end a word: --flag=, then a b, then c, then d are glued together into one
    // argument.
    QTest::newRow("quotes join with the text around them") << R"(--flag="a b"c'd')" << QStringList{"--flag=a bcd"};
    // With nothing left to escape, the backslash stands for itself and forms a word of its own.
    QTest::newRow("a backslash at the very end") << R"(a \)" << QStringList{"a", "\\"};
    // Splitting does not judge operators. That is left to submit, which can then tell a separate |
    // from one inside an argument such as a|b.
    QTest::newRow("operators are plain words here") << "a|b ; c" << QStringList{"a|b", ";", "c"};
    QTest::newRow("nothing") << "   " << QStringList{};
}

void TestGcloudConsole::splitsLikeAShell()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QCOMPARE(splitCommandLine(line), words);
}

void TestGcloudConsole::unclosedQuotesRaise_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("double") << R"(a "b c)";
    QTest::newRow("single") << "'x";
    // The backslash takes the last quote as text, so the opening quote is never closed.
    QTest::newRow("escaped closing quote") << R"("a\")";
}

void TestGcloudConsole::unclosedQuotesRaise()
{
    QFETCH(QString, line);
    // Starts empty, so a split that wrongly succeeds fails the comparison below instead of passing
    // unnoticed.
    QString message;
    try {
        splitCommandLine(line);
    } catch (const CommandLineFormatError &error) {
        message = error.message();
    }
    QCOMPARE(message, QStringLiteral("Missing closing quote"));
}

void TestGcloudConsole::masks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("shown");

    const QString dots = QStringLiteral("••••••");
    QTest::newRow("token value up to the ampersand")
        << "https://h/p?token=abc123&x=1" << "" << "https://h/p?token=" + dots + "&x=1";
    // A blank ends the value even inside quotes: of "token=d e" the d is masked and the e stays.
    QTest::newRow("token value up to a quote or blank")
        << R"('token=abc' "token=d e" token=f)" << ""
        << "'token=" + dots + "' \"token=" + dots + " e\" token=" + dots;
    QTest::newRow("case matters") << "Token=abc" << "" << "Token=abc";
    // There is no value before the ampersand, so no dots appear.
    QTest::newRow("token= alone") << "token=&" << "" << "token=&";
    // There is no minimum length for a secret. The mask is six dots whatever it replaces, so it
    // does not give the length away.
    QTest::newRow("one-character secret") << "aZb" << "Z" << "a" + dots + "b";
    QTest::newRow("three-character secret") << "Bearer s3c and s3c" << "s3c" << "Bearer " + dots + " and " + dots;
    QTest::newRow("long secret") << "--push-endpoint=https://h/x/0123456789abcdefghij0123456789"
                                 << "0123456789abcdefghij0123456789" << "--push-endpoint=https://h/x/" + dots;
    // The secret lies within a value that is masked anyway. The result must be a single run of
    // dots, with neither pre- nor -post left over.
    QTest::newRow("secret inside a token value")
        << "https://h/p?token=pre-SECRET-post&v" << "SECRET" << "https://h/p?token=" + dots + "&v";
    QTest::newRow("no secret masks tokens only") << "plain SECRET" << "" << "plain SECRET";
}

void TestGcloudConsole::masks()
{
    QFETCH(QString, text);
    QFETCH(QString, secret);
    QFETCH(QString, shown);
    // The direct call and the function object that setMask takes must agree. maskTokens knows no
    // secret, so it can be compared only in rows that have none.
    QCOMPARE(maskSecret(text, secret), shown);
    QCOMPARE(secretMask(secret)(text), shown);
    if (secret.isEmpty())
        QCOMPARE(maskTokens(text), shown);
}

void TestGcloudConsole::masksSecretFlags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString dots = QStringLiteral("••••••");
    QTest::newRow("with =") << "sql users create u --password=pw-1 --host=%"
                            << "sql users create u --password=" + dots + " --host=%";
    // The two blanks after --token survive: the text is masked in place, not split and joined
    // again.
    QTest::newRow("without =") << "x --token  tk-1 --secret s-1 --key k-1"
                               << "x --token  " + dots + " --secret " + dots + " --key " + dots;
    // A value reaches as far as the shell word does. The escaped quote does not end the first one,
    // and e'f g'h counts as one value; the quotes around a value vanish along with it.
    QTest::newRow("quoted values") << R"(--password="a \" b" --secret 'c d' --key=e'f g'h end)"
                                   << "--password=" + dots + " --secret " + dots + " --key=" + dots + " end";
    // Here the quote opens before the flag, so it belongs to the word and both quotes stay around
    // the masked text.
    QTest::newRow("quoted flag") << R"('--password=pw' "--token=tk")" << "'--password=" + dots + "' \"--token=" + dots + "\"";
    // A line that cannot be split is still echoed, so the mask has to cope with it and hide
    // everything after the open quote.
    QTest::newRow("unclosed quote runs to the end") << "--password 'pw 1 2" << "--password " + dots;
    QTest::newRow("several on one line") << "--key=a --key=b" << "--key=" + dots + " --key=" + dots;
    // The flag name must match as a whole. Longer names that begin with key, password or token
    // keep their values, and so does the short -p.
    QTest::newRow("other flags stay") << "--key-file=k.json --keyring=r --passwords=p --no-key x -p pw --tokens a"
                                      << "--key-file=k.json --keyring=r --passwords=p --no-key x -p pw --tokens a";
    QTest::newRow("a flag without a value") << "--password" << "--password";
    // A flag counts only at the start of a word.
    QTest::newRow("inside a word") << "a--password=pw" << "a--password=pw";
    QTest::newRow("case matters") << "--PASSWORD=pw" << "--PASSWORD=pw";
}

void TestGcloudConsole::masksSecretFlags()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(maskSecretFlags(text), shown);
}

// The rows come from the console's own operator list, so an operator added there is tested without
// a change here.
void TestGcloudConsole::refusesShellOperators_data()
{
    QTest::addColumn<QString>("line");
    for (const QString &op : GcloudConsole::refusedOperators)
        QTest::newRow(qPrintable(op)) << QStringLiteral("projects list %1 other").arg(op);
    QTest::newRow("after a leading gcloud") << QStringLiteral("gcloud projects list | cat");
}

void TestGcloudConsole::refusesShellOperators()
{
    QFETCH(QString, line);
    auto console = detected();
    // Taken after detection, whose own queries are already in the list; an equal count later
    // proves that the refused line started nothing.
    const int before = calls().size();
    QCOMPARE(QCoro::waitFor(console->submit(line)), std::nullopt);
    QCOMPARE(texts(console->lines()),
             (QStringList{"$ " + line, "! Only gcloud runs here — no pipes, redirects or chained commands."}));
    QCOMPARE(calls().size(), before);
    // A refused line is still remembered, so it can be recalled and corrected.
    QCOMPARE(console->history(), QStringList{line});
}

void TestGcloudConsole::runsTypedCommands()
{
    auto console = detected();
    // An operator inside a word is just part of the argument.
    const std::optional<GcloudResult> args = QCoro::waitFor(console->submit(QStringLiteral("  gcloud test args a|b  ")));
    QVERIFY(args.has_value());
    QCOMPARE(args->exitCode, 0);
    // The echo is rendered from the split words, not from the typed text: the typed gcloud is not
    // doubled, the outer blanks are gone and a|b gains quotes. The history below keeps the user's
    // own spelling, merely trimmed.
    QCOMPARE(texts(console->lines()), (QStringList{"$ gcloud test args 'a|b'", "[a|b]"}));
    QCOMPARE(console->history(), QStringList{"gcloud test args a|b"});

    console->clear();
    QCoro::waitFor(console->submit(QStringLiteral("test lines")));
    // Only lines that start with ERROR are errors, whichever stream they came from.
    QStringList shown = texts(console->lines());
    // Standard output and standard error arrive separately, so their order relative to each other
    // is not fixed. The echo is known to come first and is taken off; the rest is sorted before
    // comparing.
    QCOMPARE(shown.takeFirst(), QStringLiteral("$ gcloud test lines"));
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, (QStringList{"! ERROR: (gcloud) something failed", "WARNING: plain stderr", "out one", "out two"}));
    QVERIFY(!console->running());
}

void TestGcloudConsole::masksEverythingEchoed()
{
    auto console = detected();
    console->setMask(secretMask(QStringLiteral("s3")));
    QCoro::waitFor(console->submit(QStringLiteral("test args https://h/p?token=abc&v=1 s3")));
    // The open quote keeps this line from being split, so the typed text itself is echoed, without
    // the gcloud prefix, and must go through the mask as well.
    QCoro::waitFor(console->submit(QStringLiteral("test args 's3")));
    const QStringList shown = texts(console->lines());
    QCOMPARE(shown, (QStringList{"$ gcloud test args 'https://h/p?token=••••••&v=1' ••••••",
                                 "[https://h/p?token=••••••&v=1]", "[••••••]", "$ test args '••••••",
                                 "! Missing closing quote"}));
    // The history keeps what was typed; only the display is masked.
    QCOMPARE(console->history().last(), QStringLiteral("test args 's3"));
}

void TestGcloudConsole::historyAndLogLimits()
{
    GcloudConsole console;
    // Unbalanced lines reach the history without running anything.
    for (int i = 1; i <= 51; ++i)
        QCoro::waitFor(console.submit(QStringLiteral("\"line %1").arg(i)));
    QCOMPARE(console.history().size(), 50);
    QCOMPARE(console.history().first(), QStringLiteral("\"line 2"));
    QCoro::waitFor(console.submit(QStringLiteral("\"line 10")));
    QCOMPARE(console.history().size(), 50);
    QCOMPARE(console.history().last(), QStringLiteral("\"line 10"));
    QCOMPARE(console.history().count(QStringLiteral("\"line 10")), 1);

    console.clear();
    for (int i = 1; i <= 501; ++i)
        console.echo(QStringLiteral("line %1").arg(i));
    QCOMPARE(console.lines().size(), 500);
    QCOMPARE(console.lines().first().text, QStringLiteral("line 2"));
    QCOMPARE(console.lines().last().text, QStringLiteral("line 501"));
    console.clear();
    QVERIFY(console.lines().isEmpty());
    QCOMPARE(console.history().size(), 50); // clear leaves the history
}

void TestGcloudConsole::linesThatRunNothing()
{
    auto console = detected();
    const int before = calls().size();
    // A blank line leaves no trace: nothing in the history and, as the next log comparison shows,
    // no echo either.
    QCOMPARE(QCoro::waitFor(console->submit(QStringLiteral("   "))), std::nullopt);
    QVERIFY(console->history().isEmpty());
    // The bare program name is remembered and answered with a hint, which is not marked as an
    // error.
    QCOMPARE(QCoro::waitFor(console->submit(QStringLiteral("gcloud"))), std::nullopt);
    QCOMPARE(texts(console->lines()), (QStringList{"$ gcloud", "Type a gcloud command, e.g. projects list"}));
    console->clear();
    QCOMPARE(QCoro::waitFor(console->submit(QStringLiteral("projects list \"oops"))), std::nullopt);
    QCOMPARE(texts(console->lines()), (QStringList{"$ projects list \"oops", "! Missing closing quote"}));
    QCOMPARE(console->history(), (QStringList{"gcloud", "projects list \"oops"}));
    QCOMPARE(calls().size(), before);
}

void TestGcloudConsole::busyConsoleRefusesMore()
{
    auto console = detected();
    // The outer optional tells whether the coroutine has finished. The inner one is the answer of
    // submit, which is empty when nothing was run.
    std::optional<std::optional<GcloudResult>> first;
    const QString sleep = QStringLiteral("test sleep");
    // The lambda stays alive while its coroutine runs: its captures live in it.
    auto body = [&]() -> QCoro::Task<> { first = co_await console->submit(sleep); };
    // The body runs at once up to its first suspension, then control returns here with the command
    // still in progress.
    auto running = body();
    QVERIFY(waitForConsole([&] { return console->lines().size() >= 2; })); // the echo and "started"
    QVERIFY(console->running());

    // Typing while a command runs does nothing at all.
    QCOMPARE(QCoro::waitFor(console->submit(QStringLiteral("test lines"))), std::nullopt);
    QCOMPARE(console->history(), QStringList{"test sleep"});
    // A direct second run is refused rather than left without a Stop.
    const GcloudResult refused = QCoro::waitFor(console->run({QStringLiteral("test"), QStringLiteral("lines")}));
    QCOMPARE(refused.exitCode, -1);
    QCOMPARE(console->lines().last(), (HostLine{GcloudCli::busyMessage, true}));
    // The refused commands never reached the CLI, and the refusal leaves the first command
    // running.
    QCOMPARE(calls().count(QStringLiteral("test lines")), 0);
    QVERIFY(console->running());

    // The first submit still returns a result after a cancel. Its exit code is -15, unlike the -1
    // of a refused run.
    console->cancel();
    QVERIFY(waitForConsole([&] { return first.has_value(); }));
    QCOMPARE((*first)->exitCode, -15);
    QVERIFY(!console->running());
}

void TestGcloudConsole::followUps()
{
    auto console = detected();
    QCoro::waitFor(console->submit(QStringLiteral("test prompt")));
    QCOMPARE(console->lines().last(),
             (HostLine{"Tip: add --quiet to accept the default answers — prompts can't be answered here.", false}));

    // A failed configuration change still re-reads the CLI.
    const int reads = calls().count(QStringLiteral("config get-value account"));
    // The exit code is 2, yet the account is read once more, and that read is over by the time
    // submit returns. An ordinary command such as test lines adds no further read.
    const std::optional<GcloudResult> set = QCoro::waitFor(console->submit(QStringLiteral("config set project x")));
    QCOMPARE(set->exitCode, 2);
    QCOMPARE(calls().count(QStringLiteral("config get-value account")), reads + 1);
    QCoro::waitFor(console->submit(QStringLiteral("test lines")));
    QCOMPARE(calls().count(QStringLiteral("config get-value account")), reads + 1);
}

void TestGcloudConsole::detectLoadsProjectsAndASharedCompleter()
{
    writeState(QStringLiteral("account"), "me@example.com\n");
    writeState(QStringLiteral("project"), "alpha-prod\n");
    writeState(QStringLiteral("projects"), "alpha-prod\nbeta-stage\n");

    GcloudConsole console;
    QVERIFY(!console.installed());
    int notified = 0;
    connect(&console, &GcloudConsole::changed, this, [&notified] { ++notified; });
    QCoro::waitFor(console.detect());
    QVERIFY(console.installed());
    QVERIFY(console.signedIn());
    QVERIFY(!console.detecting());
    QCOMPARE(console.info()->project, QStringLiteral("alpha-prod"));
    QCOMPARE(console.projects(), (QStringList{"alpha-prod", "beta-stage"}));
    // A lower bound only, so extra notifications during detection do not break the test.
    QVERIFY(notified >= 3);

    // The completer becomes available on its own schedule, so the end of detect is not enough to
    // rely on it.
    QVERIFY(waitForConsole([&] { return console.hasCompleter(); }));
    QCOMPARE(console.complete(QStringLiteral("projects describe b")).first().label, QStringLiteral("beta-stage"));

    auto other = detected();
    QVERIFY(waitForConsole([&] { return other->hasCompleter(); }));
    QCOMPARE(other->completer(), console.completer()); // parsed once, shared

    // Signed out later: the project list stays as it was.
    QFile::remove(state_.filePath(QStringLiteral("account")));
    QCoro::waitFor(console.detect());
    QVERIFY(!console.signedIn());
    QCOMPARE(console.projects(), (QStringList{"alpha-prod", "beta-stage"}));
}

void TestGcloudConsole::completionOffersMaskWhatTheEchoMasks()
{
    auto console = detected();
    QVERIFY(waitForConsole([&] { return console->hasCompleter(); }));
    console->setMask(secretMask(QStringLiteral("s3cr3t-value")));
    const QString typed = QStringLiteral("test args https://h/p?token=abc&v=1 s3cr3t-value");
    QCoro::waitFor(console->submit(typed));

    const QList<GcloudCompletion> offers = console->complete(QStringLiteral("test ar"));
    // Looked up by kind, because the position of the history offer among the others is not part of
    // what is tested.
    const auto history = std::find_if(offers.cbegin(), offers.cend(),
                                      [](const GcloudCompletion &o) { return o.kind == GcloudCompletionKind::history; });
    QVERIFY(history != offers.cend());
    QCOMPARE(history->label, QStringLiteral("test args https://h/p?token=••••••&v=1 ••••••"));
    // Taking the offer still types the whole command.
    QCOMPARE(history->insert, typed);
    for (const GcloudCompletion &offer : offers)
        QVERIFY2(!offer.label.contains(QStringLiteral("s3cr3t")) && !offer.label.contains(QStringLiteral("token=abc")),
                 qPrintable(offer.label));
}

void TestGcloudConsole::secretFlagsAreMaskedInTheEchoAndTheOffers()
{
    auto console = detected();
    QVERIFY(waitForConsole([&] { return console->hasCompleter(); }));
    // Whatever mask the owner set, on the rendered command, on the typed line and on the offers.
    console->setMask(secretMask(QStringLiteral("s3")));
    // None of these values contains s3, the secret set above, so any dots in the result come from
    // the flag rule, not from the owner's mask.
    const QString typed = QStringLiteral("test args --password=pw-1 --token tk-2 --secret 'a b' --key=k-3");
    QCoro::waitFor(console->submit(typed));
    QCoro::waitFor(console->submit(QStringLiteral("test args --password 'pw-4")));
    QCOMPARE(texts(console->lines()).first(),
             QStringLiteral("$ gcloud test args --password=•••••• --token •••••• --secret •••••• --key=••••••"));
    QCOMPARE(texts(console->lines()).mid(texts(console->lines()).size() - 2),
             (QStringList{"$ test args --password ••••••", "! Missing closing quote"}));
    const QList<GcloudCompletion> offers = console->complete(QStringLiteral("test ar"));
    // Without this check an empty list would let the loop over the offers pass without testing
    // anything.
    QVERIFY(!offers.isEmpty());
    // (The fake CLI prints each argument back on its own; only the command lines are checked.)
    for (const QString secret : {"pw-1", "tk-2", "a b", "k-3", "pw-4"}) {
        for (const HostLine &line : console->lines())
            QVERIFY2(!line.text.startsWith(u'$') || !line.text.contains(secret), qPrintable(line.text));
        for (const GcloudCompletion &offer : offers)
            QVERIFY2(!offer.label.contains(secret), qPrintable(offer.label));
    }
    // The history and the offers still type what was typed.
    QVERIFY(console->history().contains(typed));
    QVERIFY(std::any_of(offers.cbegin(), offers.cend(), [&](const GcloudCompletion &o) { return o.insert == typed; }));
}

void TestGcloudConsole::notFoundAndStartFailure()
{
    GcloudConsole console; // not detected: no CLI known
    // Without a known CLI the command is still echoed, then answered with 127, the code shells use
    // for a command that was not found.
    const GcloudResult missing = QCoro::waitFor(console.run({QStringLiteral("projects"), QStringLiteral("list")}));
    QCOMPARE(missing.exitCode, 127);
    QCOMPARE(texts(console.lines()), (QStringList{"$ gcloud projects list", "! " + GcloudCli::notFoundMessage}));
    QVERIFY(console.complete(QStringLiteral("pro")).isEmpty());

    // Makes a start fail after a successful detection: the CLI is copied to a folder of its own,
    // detected there and then deleted, so the console holds a path that no longer leads anywhere.
    QTemporaryDir bin;
    QVERIFY(QFile::copy(kSdkBin + QStringLiteral("/gcloud"), bin.filePath(QStringLiteral("gcloud"))));
    QCoro::waitFor(console.cli().detectIn({{QStringLiteral("PATH"), bin.path()}}));
    QVERIFY(QFile::remove(bin.filePath(QStringLiteral("gcloud"))));
    console.clear();
    const GcloudResult failed = QCoro::waitFor(console.run({QStringLiteral("projects"), QStringLiteral("list")}));
    // A failed start gives -1 with the reason in output, which the last log line repeats. The
    // console must also be free again, or it would refuse later commands.
    QCOMPARE(failed.exitCode, -1);
    QVERIFY(!failed.output.isEmpty());
    QCOMPARE(console.lines().last(), (HostLine{"Could not start gcloud: " + failed.output, true}));
    QVERIFY(!console.running());
}

void TestGcloudConsole::signIn()
{
    auto console = detected();
    QVERIFY(!console->signedIn());
    // Written after detection, so the console does not know of the account yet. The test never
    // calls detect again: signedIn() turns true below because signIn re-reads the CLI itself.
    writeState(QStringLiteral("account"), "me@example.com\n");
    const GcloudResult result = QCoro::waitFor(console->signIn());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(texts(console->lines()),
             (QStringList{"A browser window opens — pick your Google account and allow access.",
                          "$ gcloud auth login --brief", "You are now logged in."}));
    QVERIFY(console->signedIn());
}

void TestGcloudConsole::sandboxStartsNothing()
{
    qputenv("APP_SANDBOX_CONTAINER_ID", "");
    GcloudConsole console;
    QCoro::waitFor(console.detect());
    // Cleared before the checks, because a failing one returns early and would leave the variable
    // set for the tests that follow.
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
    QCOMPARE(console.info(), std::nullopt);
    QVERIFY(calls().isEmpty());
}

void TestGcloudConsole::disposeStopsEverything()
{
    auto console = detected();
    int notified = 0;
    connect(console.get(), &GcloudConsole::changed, this, [&notified] { ++notified; });
    std::optional<GcloudResult> result;
    // Declared outside the lambda so that the arguments outlive the suspended run.
    const QStringList sleep{QStringLiteral("test"), QStringLiteral("sleep")};
    auto body = [&]() -> QCoro::Task<> { result = co_await console->run(sleep); };
    auto running = body();
    QVERIFY(waitForConsole([&] { return console->lines().size() >= 2; }));

    console->dispose();
    QVERIFY(console->isDisposed());
    // Counted after dispose, so a notification sent by dispose itself is allowed. Neither the end
    // of the killed command nor a later echo may add another.
    const int before = notified;
    QVERIFY(waitForConsole([&] { return result.has_value(); })); // the command was killed
    QCOMPARE(result->exitCode, -15);
    console->echo(QStringLiteral("after"));
    QCOMPARE(notified, before);
}

void TestGcloudConsole::noChildOutlivesTheConsole_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("dispose") << "dispose";
    QTest::newRow("destroyed") << "destroyed";
}

// Starts detection with queries that hang, ends the console in one of three ways and checks from
// the process table, not from the console, that the children are gone.
void TestGcloudConsole::noChildOutlivesTheConsole()
{
    QFETCH(QString, end);
    writeState(QStringLiteral("script"), kHangingDetect);
    auto console = std::make_unique<GcloudConsole>();
    bool detected = false;
    auto body = [&]() -> QCoro::Task<> {
        co_await console->detect();
        detected = true;
    };
    auto detecting = body();
    // Since no query ever answers, three pids can appear only if the queries run side by side.
    QVERIFY(waitForConsole([&] { return pidsIn(state_.path()).size() == 3; }));
    const QList<qint64> pids = pidsIn(state_.path());
    // The pids come from the children, this count from the console. Both must reach three before
    // the end is triggered, or a child might not be tracked yet.
    QVERIFY(waitForConsole([&] { return console->cli().runningChildren() == 3; }));
    QVERIFY(!allEnded(pids));

    if (end == u"cancel")
        console->cancel();
    else if (end == u"dispose")
        console->dispose();
    else
        console.reset();
    QVERIFY2(waitForConsole([&] { return allEnded(pids); }), "a query of the cloud CLI outlived its console");
    // After a reset there is no console left to ask, so these checks apply to cancel and dispose.
    // In both cases detect still finishes, with an info that has no account.
    if (console) {
        // The queries answer as a failing CLI would.
        QVERIFY(waitForConsole([&] { return detected; }));
        QVERIFY(console->info().has_value());
        QVERIFY(!console->signedIn());
        QCOMPARE(console->cli().runningChildren(), 0);
    }
}

void TestGcloudConsole::noChildOutlivesTheApp()
{
    writeState(QStringLiteral("script"), kHangingDetect);
    QProcess child;
    // Includes what initTestCase has set, so the second process uses the same fake CLI and writes
    // its pids to the same state folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kExitChildEnv), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Starts this very program again; the variable set above sends it to runExitChild instead of
    // the tests.
    child.start(QCoreApplication::applicationFilePath(), {});
    // Longer than the 30 seconds the child allows itself, so a child that gives up can still
    // report its exit code 3.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QList<qint64> pids = pidsIn(state_.path());
    // Needed before the wait, because allEnded accepts an empty list.
    QCOMPARE(pids.size(), 3);
    QVERIFY2(waitForConsole([&] { return allEnded(pids); }), "a query of the cloud CLI outlived the app");
}

// The variable is checked before an application object is created, since runExitChild builds its
// own and a process may hold only one at a time.
LARK_TEST_ENTRY
{
    if (qEnvironmentVariableIsSet(kExitChildEnv))
        return runExitChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestGcloudConsole test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_gcloud_console.moc"
