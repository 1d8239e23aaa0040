// The cloud setup panel against the fake CLI, real child processes: runs, notes, Stop, masking,
// endpoint changes, the project fill, and the states where nothing may run.
#include "support/test_main.h"
#include "core/design/lark_button.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_toast.h"
#include "core/design/text_editing_controller.h"
#include "data/services/gcloud/gcloud_console.h"
#include "data/services/gcloud/process_host.h"
#include "presentation/sales_common/copy_field.h"
#include "presentation/workspace/gcloud_manual_note.h"
#include "presentation/workspace/gcloud_setup_panel.h"
#include "presentation/workspace/gcloud_status_card.h"
#include "presentation/workspace/gcloud_terminal.h"
#include "toolkit/overlay_host.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include "test_paths.h"

namespace {

// Adjacent string literals are joined at compile time, so LARKSPAN_TEST_FIXTURES has to expand to
// a quoted literal, not to a variable.
const QString kFixtures = QStringLiteral(LARKSPAN_TEST_FIXTURES "/gcloud");
const QString kProject = QStringLiteral("my-play-project");
const QString kEndpoint = QStringLiteral("https://hooks.example.com/play/ws-1?v=2&mode=push");
// The order matters: an index into this list is also the index of the step in
// PlayRtdnSetup::steps() and of its button, note and command field. Index 3, for example, is
// "subscription" in kIds, steps[3] and runStepButton(3).
const QStringList kIds{QStringLiteral("api"), QStringLiteral("topic"), QStringLiteral("iam"),
                       QStringLiteral("subscription"), QStringLiteral("check")};

// Keeps the event loop running while it polls, so process output and exits reach the panel
// meanwhile. It returns as soon as the condition holds, and false after 15 seconds, so the result
// has to be checked.
bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 15000); }

// One scripted answer of the fake CLI: the argument line, then "out …", "err …", "exit N" or "hang".
struct Answer {
    // Must equal the call character for character, "--quiet" included, so build it with runLine.
    QString line;
    // Written out one per line in this order, so an action cannot contain a line break.
    QStringList actions;
};

// The argument line of a step as the panel runs it.
QString runLine(const QStringList &args) { return (args + QStringList{QStringLiteral("--quiet")}).join(u' '); }

// Scripts a run in which the five steps succeed at the first attempt. Tests take this list and
// replace the actions at one index to make that step fail or hang, relying on the answers being in
// step order.
QList<Answer> allSucceed(const PlayRtdnSetup &setup)
{
    const QList<GcloudStep> steps = setup.steps();
    QList<Answer> answers;
    for (const GcloudStep &step : steps)
        answers << Answer{runLine(step.args), {QStringLiteral("out ok")}};
    // The last step passes only when the CLI prints the subscription's push endpoint, so a plain
    // "ok" here would make the check fail.
    answers.last().actions = {QStringLiteral("out ") + setup.endpoint};
    return answers;
}

// A panel in a window with an overlay host, on controllers the test owns like an embedding screen.
struct Rig {
    // The panel gets pointers to this object's controllers and callbacks that capture this, so a
    // Rig has to stay where it was built. The parameters are in the order endpoint, secret,
    // project; a test that only changes the project still passes an empty secret.
    explicit Rig(QString endpoint = kEndpoint, QString secret = QString(), QString project = kProject)
    {
        // Set before the panel exists, so the panel starts with the project in place and has no
        // blank field to fill from the CLI.
        projectText.setText(project);
        auto *layout = new QVBoxLayout(&root);
        overlay = OverlayHost::install(&root);
        panel = new GcloudSetupPanel(
            GcloudSetupPanelConfig{endpoint, secret, &projectText, &topicText, &subscriptionText,
                                   [this] { ++ready; }, [this](const QSet<QString> &done) { progress << done; }},
            &root);
        layout->addWidget(panel);
        layout->addStretch(1);
        root.resize(760, 1900);
        root.show();
        exposed = QTest::qWaitForWindowExposed(&root);
    }

    // Waits until the answer about the CLI is in and the panel has gone quiet, so that what a test
    // does next does not overlap with detection. In the sandboxed state info() stays empty and
    // this would run into its time-out.
    bool detected() const
    {
        return waitUntil([this] { return panel->console()->info() && !panel->busy(); });
    }
    // Gives an empty string when no snack bar shows or when it is not a LarkToastView, since
    // qobject_cast turns both into null. An empty result therefore means that no toast is up.
    QString toast() const
    {
        auto *view = qobject_cast<LarkToastView *>(overlay->currentSnack());
        return view ? view->message() : QString();
    }
    void click(QWidget *w) const { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // True means that the button became active and was clicked, not that a step started: with an
    // invalid project the click is made, this returns true and the panel just shows a warning.
    bool runAll() const
    {
        if (!waitUntil([this] { return panel->runAllButton()->isActive(); }))
            return false;
        click(panel->runAllButton());
        return true;
    }
    // Call it after the click that starts the work. If the panel is not busy yet, the condition
    // holds at once and nothing is waited for.
    bool finished() const { return waitUntil([this] { return !panel->busy(); }); }
    // Joins the console's lines with line breaks and puts none after the last. A search for a text
    // plus a line break therefore finds it only at the end of a line that has another one after
    // it.
    QString logText() const
    {
        QStringList texts;
        for (const HostLine &line : panel->console()->lines())
            texts << line.text;
        return texts.join(u'\n');
    }

    // The controllers are declared before root on purpose. Members are destroyed in reverse order,
    // so root deletes its child panel while the controllers the panel points to are still alive.
    TextEditingController projectText;
    TextEditingController topicText;
    TextEditingController subscriptionText;
    QWidget root;
    OverlayHost *overlay = nullptr;
    GcloudSetupPanel *panel = nullptr;
    bool exposed = false;
    // Counts the calls of the ready callback, so a test can tell one announcement from a repeated
    // one.
    int ready = 0;
    // Keeps a copy of the done set from each report in order of arrival, so tests can check the
    // steps in between and not just the final set.
    QList<QSet<QString>> progress;
};

} // namespace

// QTest::addColumn and QFETCH need these types known to Qt's meta-type system. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace above.
Q_DECLARE_METATYPE(QList<Answer>)
Q_DECLARE_METATYPE(GcloudStepState)

class TestGcloudSetupPanel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, and init() before each test function and
    // again before each data row. A slot ending in _data supplies the rows for the slot of the
    // same name.
    void initTestCase();
    void init();
    void runAllGrowsTheDoneSets();
    void stepOutcomes_data();
    void stepOutcomes();
    void failureShowsNoteAndHintAndStops();
    void stopInStepThree();
    void invalidInputRunsNothing_data();
    void invalidInputRunsNothing();
    void noEndpointMarksTheCommandsUnavailable_data();
    void noEndpointMarksTheCommandsUnavailable();
    void defaultsFollowTheFields();
    void secretsMasked_data();
    void secretsMasked();
    void newEndpointAfterARun();
    void newEndpointDuringARun();
    void projectFilledOnceNeverOverTyped();
    void yourProjectsMenu();
    void cliNotFound();
    void sandboxedStartsNothing();

private:
    void writeState(const QString &name, const QByteArray &content);
    void script(const QList<Answer> &answers);
    QStringList calls() const;
    QStringList stepCalls() const;
    // The exchange folder with the fake CLI: tests put "account", "script", "project" and
    // "projects" in, and the calls made are read back from "calls". QTemporaryDir deletes it with
    // the test object.
    QTemporaryDir state_;
    QTemporaryDir bin_;
};

// These variables are set for the whole test process and inherited by the children it starts. They
// have to be in place before the first Rig, whose panel begins looking for the CLI.
void TestGcloudSetupPanel::initTestCase()
{
    QVERIFY(state_.isValid());
    QVERIFY(bin_.isValid());
    // A copy of the fake on its own PATH folder, so a test can take it away.
    qputenv("PATH", bin_.path().toUtf8());
    qputenv("SHELL", (kFixtures + QStringLiteral("/login_shell")).toUtf8());
    qputenv("FAKE_LOGIN_PATH", "");
    qputenv("FAKE_GCLOUD_STATE", state_.path().toUtf8());
}

// Brings back what a test may have changed. A failed QVERIFY returns from the test at once, so a
// test's own clean-up at its end cannot be relied on; the restoring is done here, before the next
// one.
void TestGcloudSetupPanel::init()
{
    // A child the last test's panel ended may still be on its way out: its call is not this test's.
    QTRY_COMPARE(ProcessHost::runningChildren(), 0);
    // Removes the last test's script and recorded calls, so an empty calls() really means that
    // nothing ran in this test. The list of names is complete before the first file is removed, so
    // deleting inside the loop is fine.
    for (const QString &name : QDir(state_.path()).entryList(QDir::Files))
        QFile::remove(state_.filePath(name));
    // cliNotFound takes this copy away. The check comes first because QFile::copy does not
    // overwrite and would return false for a file that is already there; the copy keeps the file's
    // permissions, so it stays executable.
    const QString fake = bin_.filePath(QStringLiteral("gcloud"));
    if (!QFile::exists(fake))
        QVERIFY(QFile::copy(kFixtures + QStringLiteral("/sdk/bin/gcloud"), fake));
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
    // Has to come after the sweep above, which would delete it. A test that needs other state
    // writes it before it builds its Rig.
    writeState(QStringLiteral("account"), "me@example.com\n");
}

// Replaces the whole file. It is closed when the function returns, so a child started afterwards
// reads the full content. A failed QVERIFY in here marks the test as failed but leaves only this
// helper; the calling test goes on.
void TestGcloudSetupPanel::writeState(const QString &name, const QByteArray &content)
{
    QFile file(state_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Writes the answers as text: an Answer with line "a b --quiet" and the actions "out ok" and "exit
// 1" becomes "> a b --quiet", "out ok", "exit 1" on three lines. A second call drops the earlier
// script, which is how a test changes the answers between two runs.
void TestGcloudSetupPanel::script(const QList<Answer> &answers)
{
    QStringList text;
    for (const Answer &answer : answers) {
        text << QStringLiteral("> ") + answer.line;
        text << answer.actions;
    }
    writeState(QStringLiteral("script"), (text.join(u'\n') + u'\n').toUtf8());
}

// Reads the file afresh, so it can be polled while steps run. The file does not exist until a
// first call is recorded, and a failed open therefore counts as no calls.
QStringList TestGcloudSetupPanel::calls() const
{
    QFile file(state_.filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The calls that ran setup steps (not the panel's own questions about the CLI).
QStringList TestGcloudSetupPanel::stepCalls() const
{
    // The five steps start with "services" or "pubsub". The blank in the prefix makes it match the
    // whole first word. Calls keep their order, so the result can be compared with an expected
    // sequence.
    QStringList steps;
    for (const QString &call : calls())
        if (call.startsWith(QStringLiteral("services ")) || call.startsWith(QStringLiteral("pubsub ")))
            steps << call;
    return steps;
}

// The full good run: five calls in step order, a growing done set, one ready callback and one
// toast.
void TestGcloudSetupPanel::runAllGrowsTheDoneSets()
{
    Rig rig;
    // The topic and subscription fields are left blank in the Rig, so these two names are the
    // defaults the panel has to supply itself; the comparison of setup() below proves that it
    // does.
    const PlayRtdnSetup setup{kProject, kEndpoint, QStringLiteral("play-rtdn"), QStringLiteral("play-rtdn-larkspan")};
    script(allSucceed(setup));
    QVERIFY(rig.detected());
    QCOMPARE(rig.panel->setup(), setup);
    QVERIFY(rig.runAll());
    // Checked with no wait after the click: the panel has to enter its running state within the
    // click itself, as finished() depends on that too.
    QVERIFY(rig.panel->runningAll());
    QVERIFY(rig.panel->stopButton()->isVisible());
    QVERIFY(rig.panel->terminal()->busy());
    QVERIFY(rig.finished());

    QStringList expected;
    for (const GcloudStep &step : setup.steps())
        expected << runLine(step.args);
    QCOMPARE(stepCalls(), expected);
    for (const QString &id : kIds)
        QCOMPARE(rig.panel->stepState(id), GcloudStepState::done);
    // Cleared first, then one more step each time.
    QCOMPARE(rig.progress.size(), 6);
    // The end iterator is exclusive: i = 0 gives the empty set of the reset, i = 3 gives api,
    // topic and iam, and i = 5 gives all five. That makes six reports for five steps.
    for (int i = 0; i < rig.progress.size(); ++i)
        QCOMPARE(rig.progress[i], QSet<QString>(kIds.begin(), kIds.begin() + i));
    QCOMPARE(rig.ready, 1);
    QCOMPARE(rig.toast(), QStringLiteral("Google Cloud is ready"));
    QVERIFY(!rig.panel->stopButton()->isVisible());
    QVERIFY(!rig.panel->terminal()->busy());
    // Runs are echoed as the copyable command, without "--quiet".
    const QString log = rig.logText();
    // The line break right after the command shows that nothing was appended to it. It works for
    // the second command because the later steps add more lines below.
    QVERIFY(log.contains(QStringLiteral("$ ") + setup.steps()[1].command() + u'\n'));
    QVERIFY(!log.contains(QStringLiteral("--quiet")));
}

// Each row runs a single step by its own button. The column "ran" holds the exact calls expected,
// so a missing fallback call or one too many fails the row as surely as a wrong state.
void TestGcloudSetupPanel::stepOutcomes_data()
{
    const PlayRtdnSetup setup{kProject, kEndpoint, QStringLiteral("play-rtdn"), QStringLiteral("play-rtdn-larkspan")};
    const QList<GcloudStep> steps = setup.steps();
    // ALREADY_EXISTS counts as success although the CLI exits with 1. For the topic that settles
    // the step; for the subscription it leads to the fallback call, since the existing one may
    // push to another endpoint.
    const QString exists = QStringLiteral("err ERROR: (gcloud) ALREADY_EXISTS: Resource already exists in the project");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<GcloudStepState>("state");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("ran");

    QTest::newRow("topic already there")
        << 1 << QList<Answer>{{runLine(steps[1].args), {exists, QStringLiteral("exit 1")}}} << GcloudStepState::done
        << "already there" << QStringList{runLine(steps[1].args)};
    QTest::newRow("subscription there, endpoint updated")
        << 3
        << QList<Answer>{{runLine(steps[3].args), {exists, QStringLiteral("exit 1")}},
                         {runLine(*steps[3].fallback), {QStringLiteral("out Updated")}}}
        << GcloudStepState::done << "already there — endpoint updated"
        << QStringList{runLine(steps[3].args), runLine(*steps[3].fallback)};
    // The fallback's result decides here: its error becomes the note, and the first call's
    // ALREADY_EXISTS no longer makes the step count as done.
    QTest::newRow("subscription there, update fails")
        << 3
        << QList<Answer>{{runLine(steps[3].args), {exists, QStringLiteral("exit 1")}},
                         {runLine(*steps[3].fallback),
                          {QStringLiteral("err ERROR: (gcloud) INVALID_ARGUMENT: bad endpoint"), QStringLiteral("exit 1")}}}
        << GcloudStepState::failed << "ERROR: (gcloud) INVALID_ARGUMENT: bad endpoint"
        << QStringList{runLine(steps[3].args), runLine(*steps[3].fallback)};
    // The call itself succeeds with exit code 0, so the failure comes from comparing the printed
    // endpoint with the panel's own.
    QTest::newRow("check: pushes elsewhere")
        << 4 << QList<Answer>{{runLine(steps[4].args), {QStringLiteral("out https://other.example.com/hook")}}}
        << GcloudStepState::failed << "The subscription pushes somewhere else — run step 4 again"
        << QStringList{runLine(steps[4].args)};
    // Guards against a prefix comparison: kEndpoint plus "x" begins with the right address but is
    // a different one.
    QTest::newRow("check: only begins with the endpoint")
        << 4 << QList<Answer>{{runLine(steps[4].args), {QStringLiteral("out ") + kEndpoint + QStringLiteral("x")}}}
        << GcloudStepState::failed << "The subscription pushes somewhere else — run step 4 again"
        << QStringList{runLine(steps[4].args)};
    // Blanks around the output are dropped before the comparison. A check that passes leaves no
    // note, so the note view has to stay hidden.
    QTest::newRow("check: the endpoint with blanks around")
        << 4 << QList<Answer>{{runLine(steps[4].args), {QStringLiteral("out   ") + kEndpoint + QStringLiteral("  ")}}}
        << GcloudStepState::done << "" << QStringList{runLine(steps[4].args)};
}

void TestGcloudSetupPanel::stepOutcomes()
{
    QFETCH(int, index);
    QFETCH(QList<Answer>, answers);
    QFETCH(GcloudStepState, state);
    QFETCH(QString, note);
    QFETCH(QStringList, ran);

    script(answers);
    Rig rig;
    QVERIFY(rig.detected());
    LarkButton *run = rig.panel->runStepButton(index);
    QVERIFY(run->isVisible());
    // Being visible is not enough: a click on a step button that is not active yet would start
    // nothing.
    QVERIFY(waitUntil([&] { return run->isActive(); }));
    rig.click(run);
    QVERIFY(rig.finished());

    QCOMPARE(stepCalls(), ran);
    const QString id = kIds[index];
    QCOMPARE(rig.panel->stepState(id), state);
    QCOMPARE(rig.panel->note(id), note);
    LarkText *noteView = rig.panel->noteText(index);
    QCOMPARE(noteView->isVisible(), !note.isEmpty());
    if (!note.isEmpty()) {
        QCOMPARE(noteView->text(), note);
        QCOMPARE(noteView->config().spans.first().token,
                 state == GcloudStepState::failed ? &LarkColors::danger : &LarkColors::inkMuted);
    }
    // One step alone reports but never announces readiness.
    QCOMPARE(rig.progress.last().contains(id), state == GcloudStepState::done);
    QCOMPARE(rig.ready, 0);
    // Running one step must leave the other four as they were, even where it made a fallback call.
    for (int other = 0; other < kIds.size(); ++other)
        if (other != index)
            QCOMPARE(rig.panel->stepState(kIds[other]), GcloudStepState::idle);
}

void TestGcloudSetupPanel::failureShowsNoteAndHintAndStops()
{
    const PlayRtdnSetup setup{kProject, kEndpoint, QStringLiteral("play-rtdn"), QStringLiteral("play-rtdn-larkspan")};
    QList<Answer> answers = allSucceed(setup);
    // One line on stdout and two on stderr before the exit. The note has to pick the ERROR line,
    // not the last line printed, and PERMISSION_DENIED in it leads to the hint about missing
    // rights.
    answers[0].actions = {QStringLiteral("out Enabling…"),
                          QStringLiteral("err ERROR: (gcloud.services.enable) PERMISSION_DENIED: me@example.com does "
                                         "not have permission to enable services"),
                          QStringLiteral("err Try again later."), QStringLiteral("exit 1")};
    script(answers);
    Rig rig;
    QVERIFY(rig.detected());
    QVERIFY(rig.runAll());
    QVERIFY(rig.finished());

    // One call in total: the failed first step ends the run, although the script has answers ready
    // for the other four.
    QCOMPARE(stepCalls(), QStringList{runLine(setup.steps()[0].args)});
    QCOMPARE(rig.panel->stepState(QStringLiteral("api")), GcloudStepState::failed);
    QCOMPARE(rig.panel->note(QStringLiteral("api")),
             QStringLiteral("ERROR: (gcloud.services.enable) PERMISSION_DENIED: me@example.com does not have permission "
                            "to enable services"));
    const QString hint = QStringLiteral("This account lacks rights on the project — it needs Owner or Pub/Sub Admin.");
    QCOMPARE(rig.panel->hint(), std::optional<QString>(hint));
    QVERIFY(rig.panel->hintText()->isVisible());
    QCOMPARE(rig.panel->hintText()->text(), hint);
    QCOMPARE(rig.panel->hintText()->config().spans.first().token, &LarkColors::danger);
    QCOMPARE(rig.ready, 0);
    QVERIFY(rig.toast() != QStringLiteral("Google Cloud is ready"));

    // The next run clears the hint as it starts.
    script(allSucceed(setup));
    // Runs again from the failed state on the same panel. The toast, hint and ready checks above
    // came first because this run changes all three.
    QVERIFY(rig.runAll());
    QVERIFY(rig.finished());
    QVERIFY(!rig.panel->hint());
    QVERIFY(!rig.panel->hintText()->isVisible());
    QCOMPARE(rig.ready, 1);
}

void TestGcloudSetupPanel::stopInStepThree()
{
    const PlayRtdnSetup setup{kProject, kEndpoint, QStringLiteral("play-rtdn"), QStringLiteral("play-rtdn-larkspan")};
    QList<Answer> answers = allSucceed(setup);
    // The line printed before the hang tells the test that the child is up and its output has
    // arrived; the child then stays until the panel ends it.
    answers[2].actions = {QStringLiteral("out Updating IAM policy…"), QStringLiteral("hang")};
    script(answers);
    Rig rig;
    QVERIFY(rig.detected());
    QVERIFY(rig.runAll());
    // Waits for the recorded call as well as its output. Three calls alone would not show that the
    // panel has already read from the third process, and Stop is meant to hit it in mid-run.
    QVERIFY(waitUntil([&] { return stepCalls().size() == 3 && rig.logText().contains(QStringLiteral("Updating IAM")); }));
    QCOMPARE(rig.panel->stepState(QStringLiteral("iam")), GcloudStepState::running);
    QVERIFY(rig.panel->stopButton()->isVisible());
    rig.click(rig.panel->stopButton());
    // Stop ends the sequence at once, but the panel stays busy until the child has gone, hence the
    // wait after it.
    QVERIFY(!rig.panel->runningAll());
    QVERIFY(rig.finished());

    QCOMPARE(rig.panel->stepState(QStringLiteral("api")), GcloudStepState::done);
    QCOMPARE(rig.panel->stepState(QStringLiteral("topic")), GcloudStepState::done);
    // A step the user stopped counts as failed, unlike one cut off by a new endpoint, which goes
    // back to idle in newEndpointDuringARun. Steps not reached stay idle.
    QCOMPARE(rig.panel->stepState(QStringLiteral("iam")), GcloudStepState::failed);
    QCOMPARE(rig.panel->stepState(QStringLiteral("subscription")), GcloudStepState::idle);
    QCOMPARE(rig.panel->stepState(QStringLiteral("check")), GcloudStepState::idle);
    QCOMPARE(stepCalls().size(), 3);
    QCOMPARE(rig.ready, 0);
    QVERIFY(rig.toast() != QStringLiteral("Google Cloud is ready"));
    QVERIFY(!rig.panel->stopButton()->isVisible());
    QVERIFY(rig.panel->runAllButton()->isActive());
}

void TestGcloudSetupPanel::invalidInputRunsNothing_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("message");
    const QString projectMessage = QStringLiteral("Enter the Google Cloud project ID (e.g. my-play-project)");
    const QString namesMessage = QStringLiteral("Topic and subscription names: letters, digits, - _ . (3+ characters)");
    // In the project rows the topic stays blank and falls back to its default, so the project is
    // the one wrong value. The last two rows turn this round: "ab" has two characters where three
    // are needed, and "9topic" is long enough but starts with a digit.
    QTest::newRow("blank project") << kEndpoint << "  " << "" << projectMessage;
    QTest::newRow("display name, not an id") << kEndpoint << "My Play Project" << "" << projectMessage;
    QTest::newRow("topic too short") << kEndpoint << kProject << "ab" << namesMessage;
    QTest::newRow("topic starts with a digit") << kEndpoint << kProject << "9topic" << namesMessage;
}

void TestGcloudSetupPanel::invalidInputRunsNothing()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, project);
    QFETCH(QString, topic);
    QFETCH(QString, message);
    // No current project from the CLI, so a blank field stays blank.
    Rig rig(endpoint, QString(), project);
    rig.topicText.setText(topic);
    QVERIFY(rig.detected());
    // The button is active even with invalid input: the check happens on the click, and the answer
    // is a warning toast.
    QVERIFY(rig.runAll());
    QCOMPARE(rig.toast(), message);
    auto *view = qobject_cast<LarkToastView *>(rig.overlay->currentSnack());
    QCOMPARE(view->type(), LarkToastType::warning);
    QVERIFY(!rig.panel->runningAll());
    // Not even the empty set that begins a run is reported, so a rejected click leaves the
    // embedding screen's ticks alone.
    QVERIFY(rig.progress.isEmpty());
    QCOMPARE(rig.ready, 0);

    rig.click(rig.panel->runStepButton(1));
    QCOMPARE(rig.toast(), message);
    // Gives a process started by mistake time to record its call before the calls are read.
    QTest::qWait(50);
    QCOMPARE(stepCalls(), QStringList());
    for (const QString &id : kIds)
        QCOMPARE(rig.panel->stepState(id), GcloudStepState::idle);
}

// A webhook without a push endpoint: no command shows or runs, no snack bar, and the notice above
// the steps says what to do; the endpoint arriving brings them back.
void TestGcloudSetupPanel::noEndpointMarksTheCommandsUnavailable_data()
{
    // Blanks alone have to be treated like no endpoint at all, so both rows expect the same
    // result.
    QTest::addColumn<QString>("endpoint");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << QStringLiteral("  ");
}

void TestGcloudSetupPanel::noEndpointMarksTheCommandsUnavailable()
{
    QFETCH(QString, endpoint);
    Rig rig(endpoint, QString(), kProject);
    QVERIFY(rig.detected());
    QVERIFY(rig.panel->noEndpointText()->isVisible());
    QVERIFY(rig.panel->noEndpointText()->text().startsWith(QStringLiteral("This webhook has no push endpoint yet")));
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!rig.panel->commandField(i)->isVisible());
        QVERIFY(!rig.panel->runStepButton(i)->isActive());
    }
    QTest::qWait(50);
    QVERIFY(!rig.panel->runAllButton()->isActive());
    // Clicked directly, because runAll() would wait for an active button and give up. Unlike
    // invalid input, a missing endpoint gives no toast, as the notice already explains it.
    rig.click(rig.panel->runAllButton());
    rig.click(rig.panel->runStepButton(3));
    QTest::qWait(50);
    QVERIFY(rig.toast().isEmpty());
    QCOMPARE(stepCalls(), QStringList());

    // Changing a copy of the current config keeps the same controllers and callbacks, so the
    // endpoint is the one difference the panel sees.
    GcloudSetupPanelConfig config = rig.panel->config();
    config.endpoint = kEndpoint;
    rig.panel->setConfig(config);
    QVERIFY(!rig.panel->noEndpointText()->isVisible());
    QVERIFY(rig.panel->commandField(3)->isVisible());
    QVERIFY(rig.panel->commandField(3)->config().value.contains(QStringLiteral("--push-endpoint=")));
    QVERIFY(waitUntil([&] { return rig.panel->runAllButton()->isActive(); }));
}

void TestGcloudSetupPanel::defaultsFollowTheFields()
{
    // With no project, the commands show YOUR_PROJECT_ID in its place, so they can still be read
    // and copied.
    Rig rig(kEndpoint, QString(), QString());
    QVERIFY(rig.detected());
    CopyField *api = rig.panel->commandField(0);
    CopyField *topic = rig.panel->commandField(1);
    QCOMPARE(api->config().label, QStringLiteral("gcloud"));
    QCOMPARE(api->config().value,
             QStringLiteral("gcloud services enable pubsub.googleapis.com --project=YOUR_PROJECT_ID"));
    QCOMPARE(topic->config().value, QStringLiteral("gcloud pubsub topics create play-rtdn --project=YOUR_PROJECT_ID"));
    QVERIFY(rig.panel->commandField(3)->config().value.contains(QStringLiteral("play-rtdn-larkspan --topic=play-rtdn")));

    // Typing in the fields reaches the embedding screen's texts and the commands at once.
    QTest::keyClicks(rig.panel->projectField()->lineEdit(), QStringLiteral("pebble-notes"));
    QTest::keyClicks(rig.panel->topicField()->lineEdit(), QStringLiteral("sales"));
    QCOMPARE(rig.projectText.text(), QStringLiteral("pebble-notes"));
    QCOMPARE(rig.topicText.text(), QStringLiteral("sales"));
    QCOMPARE(topic->config().value, QStringLiteral("gcloud pubsub topics create sales --project=pebble-notes"));
    // No secret is set in this Rig, so the text shown and the value copied have to be the same.
    QCOMPARE(topic->shownText(), topic->config().value);
    // And the screen's texts reach the fields.
    rig.subscriptionText.setText(QStringLiteral("to-larkspan"));
    QCOMPARE(rig.panel->subscriptionField()->text(), QStringLiteral("to-larkspan"));
    QVERIFY(rig.panel->commandField(4)->config().value.contains(QStringLiteral("describe to-larkspan")));
    for (int i = 0; i < 5; ++i)
        QVERIFY(rig.panel->stepBadge(i)->isVisible());
}

void TestGcloudSetupPanel::secretsMasked_data()
{
    QTest::addColumn<QString>("secret");
    // Two very different lengths have to give the same six dots, so the mask does not reveal how
    // long the secret is.
    QTest::newRow("5 characters") << QStringLiteral("k9Zq2");
    QTest::newRow("40 characters") << QStringLiteral("sEcReT0123456789abcdefghijABCDEFGHIJ_-xy");
}

void TestGcloudSetupPanel::secretsMasked()
{
    QFETCH(QString, secret);
    // The secret sits in the middle of the query, so the test also sees that the "&v=2" after it
    // survives the masking.
    const QString endpoint = QStringLiteral("https://hooks.example.com/play/ws-1?key=") + secret + QStringLiteral("&v=2");
    const PlayRtdnSetup setup{kProject, endpoint, QStringLiteral("play-rtdn"), QStringLiteral("play-rtdn-larkspan")};
    QList<Answer> answers = allSucceed(setup);
    // Put on stderr to show that this stream is masked too. Without an exit action the step still
    // succeeds, so text on stderr alone is no failure.
    answers[3].actions = {QStringLiteral("err Created subscription pushing to ") + endpoint};
    script(answers);
    Rig rig(endpoint, secret);
    QVERIFY(rig.detected());

    for (int i = 0; i < 5; ++i) {
        CopyField *field = rig.panel->commandField(i);
        QVERIFY(!field->shownText().contains(secret));
        // The field keeps two texts: config().value is the real command, used for copying, and
        // shownText() is the masked one on screen.
        QCOMPARE(field->config().value, setup.steps()[i].command());
    }
    const QString shown = rig.panel->commandField(3)->shownText();
    QVERIFY(shown.contains(QStringLiteral("?key=••••••&v=2")));

    QVERIFY(rig.runAll());
    QVERIFY(rig.finished());
    QCOMPARE(rig.ready, 1);
    const QString log = rig.logText();
    QVERIFY(log.contains(QStringLiteral("Created subscription pushing to https://hooks.example.com/play/ws-1?key=••••••")));
    QVERIFY(!log.contains(secret));
    // What the log view shows is the console's masked text.
    QVERIFY(!rig.panel->terminal()->logView()->toPlainText().contains(secret));
    // The arguments that ran carry the real endpoint.
    QVERIFY(stepCalls()[3].contains(endpoint));

    // Emptied first, so a text left over from earlier cannot pass for the copied command.
    QGuiApplication::clipboard()->clear();
    rig.click(rig.panel->commandField(3)->copyButton());
    QCOMPARE(QGuiApplication::clipboard()->text(), setup.steps()[3].command());
}

void TestGcloudSetupPanel::newEndpointAfterARun()
{
    const PlayRtdnSetup setup{kProject, kEndpoint, QStringLiteral("play-rtdn"), QStringLiteral("play-rtdn-larkspan")};
    QList<Answer> answers = allSucceed(setup);
    // Inserted before the check's answer, which moves to index 5; the subscription's own answer
    // stays at 3 and is made to fail on the next line. The run makes six calls for five steps.
    answers.insert(4, Answer{runLine(*setup.steps()[3].fallback), {QStringLiteral("out Updated")}});
    answers[3].actions = {QStringLiteral("err ERROR: ALREADY_EXISTS: Resource already exists"), QStringLiteral("exit 1")};
    script(answers);
    Rig rig;
    QVERIFY(rig.detected());
    QVERIFY(rig.runAll());
    QVERIFY(rig.finished());
    QCOMPARE(rig.panel->doneSteps().size(), 5);
    // Drops the run's own six reports, so what is collected from here on comes from the endpoint
    // change.
    rig.progress.clear();

    const QString moved = QStringLiteral("https://hooks.example.com/play/ws-2");
    GcloudSetupPanelConfig config = rig.panel->config();
    config.endpoint = moved;
    rig.panel->setConfig(config);
    // Only the subscription and the check depend on the endpoint, so the first three steps keep
    // their done state.
    QCOMPARE(rig.panel->stepState(QStringLiteral("iam")), GcloudStepState::done);
    QCOMPARE(rig.panel->stepState(QStringLiteral("subscription")), GcloudStepState::idle);
    QCOMPARE(rig.panel->stepState(QStringLiteral("check")), GcloudStepState::idle);
    // The embedding screen hears of the reset, so a checklist unticks the two steps.
    QCOMPARE(rig.progress, (QList<QSet<QString>>{{QStringLiteral("api"), QStringLiteral("topic"), QStringLiteral("iam")}}));
    // The reset changes the step's state but leaves its last note standing.
    QCOMPARE(rig.panel->note(QStringLiteral("subscription")), QStringLiteral("already there — endpoint updated"));
    QVERIFY(rig.panel->commandField(3)->config().value.contains(QStringLiteral("--push-endpoint=") + moved));
    QCOMPARE(rig.panel->setup().endpoint, moved);
    // Passing the same endpoint again changes nothing.
    rig.panel->setConfig(rig.panel->config());
    QCOMPARE(rig.progress.size(), 1);
}

void TestGcloudSetupPanel::newEndpointDuringARun()
{
    const PlayRtdnSetup setup{kProject, kEndpoint, QStringLiteral("play-rtdn"), QStringLiteral("play-rtdn-larkspan")};
    QList<Answer> answers = allSucceed(setup);
    answers[3].actions = {QStringLiteral("out Creating subscription…"), QStringLiteral("hang")};
    script(answers);
    Rig rig;
    QVERIFY(rig.detected());
    QVERIFY(rig.runAll());
    // As in stopInStepThree, both the fourth call and its output are awaited, so the endpoint
    // changes while that child is alive.
    QVERIFY(waitUntil([&] {
        return stepCalls().size() == 4 && rig.logText().contains(QStringLiteral("Creating subscription"));
    }));
    QCOMPARE(rig.panel->stepState(QStringLiteral("subscription")), GcloudStepState::running);

    GcloudSetupPanelConfig config = rig.panel->config();
    config.endpoint = QStringLiteral("https://hooks.example.com/play/ws-2");
    rig.panel->setConfig(config);
    // The run is given up inside setConfig, before the old child has ended; finished() below waits
    // for that end.
    QVERIFY(!rig.panel->runningAll());
    QVERIFY(!rig.panel->stopButton()->isVisible());
    const QSet<QString> firstThree{QStringLiteral("api"), QStringLiteral("topic"), QStringLiteral("iam")};
    QCOMPARE(rig.progress.last(), firstThree);
    QVERIFY(rig.finished());

    // The killed step was for the old endpoint: it stays idle, and the check never runs.
    QCOMPARE(rig.panel->stepState(QStringLiteral("subscription")), GcloudStepState::idle);
    QCOMPARE(rig.panel->stepState(QStringLiteral("check")), GcloudStepState::idle);
    QCOMPARE(rig.panel->doneSteps(), firstThree);
    // Compared again after the child has gone: its late exit must not report the subscription as
    // done or change the set in another way.
    QCOMPARE(rig.progress.last(), firstThree);
    QCOMPARE(stepCalls().size(), 4);
    QCOMPARE(rig.ready, 0);
    QVERIFY(rig.toast() != QStringLiteral("Google Cloud is ready"));
    QVERIFY(rig.panel->runAllButton()->isActive());
}

void TestGcloudSetupPanel::projectFilledOnceNeverOverTyped()
{
    // Written before the Rig is built, because the panel asks the CLI for its current project
    // during detection.
    writeState(QStringLiteral("project"), "pebble-notes-prod\n");
    {
        Rig rig(kEndpoint, QString(), QString());
        QVERIFY(waitUntil([&] { return !rig.projectText.text().isEmpty(); }));
        QVERIFY(rig.detected());
        QCOMPARE(rig.projectText.text(), QStringLiteral("pebble-notes-prod"));
        QCOMPARE(rig.panel->projectField()->text(), QStringLiteral("pebble-notes-prod"));

        QLineEdit *edit = rig.panel->projectField()->lineEdit();
        // Selects the filled-in project so that the typed text replaces it instead of being added
        // to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("typed-project"));
        QCOMPARE(rig.projectText.text(), QStringLiteral("typed-project"));
        rig.panel->console()->echo(QStringLiteral("a line"));
        // Runs a second detection to its end while keeping the event loop going. It finds the same
        // CLI project again, and the typed one has to stay.
        QCoro::waitFor(rig.panel->console()->detect());
        QCOMPARE(rig.projectText.text(), QStringLiteral("typed-project"));
        QVERIFY(rig.panel->commandField(0)->config().value.endsWith(QStringLiteral("--project=typed-project")));
    }
    {
        // A project given by the embedding screen counts like a typed one: the CLI's current
        // project must not replace it.
        Rig rig(kEndpoint, QString(), QStringLiteral("given-project"));
        QVERIFY(rig.detected());
        QCOMPARE(rig.projectText.text(), QStringLiteral("given-project"));
    }
}

void TestGcloudSetupPanel::yourProjectsMenu()
{
    // One project id per line; the line's position gives the entry its object name, so
    // "beta-stage" is projectEntry-1.
    writeState(QStringLiteral("projects"), "alpha-prod\nbeta-stage\n");
    Rig rig(kEndpoint, QString(), QStringLiteral("given-project"));
    QVERIFY(rig.detected());
    LarkIconButton *button = rig.panel->projectsButton();
    // The button has to be waited for, as it appears once the project list has come back from the
    // CLI.
    QVERIFY(waitUntil([&] { return button->isVisible(); }));
    QCOMPARE(button->config().tooltip, QStringLiteral("Your projects"));
    rig.click(button);
    QWidget *menu = rig.overlay->currentPopup();
    QVERIFY(menu);
    QVERIFY(menu->findChild<QWidget *>(QStringLiteral("projectEntry-0")));
    auto *second = menu->findChild<QWidget *>(QStringLiteral("projectEntry-1"));
    QVERIFY(second);
    rig.click(second);
    QVERIFY(!rig.overlay->currentPopup());
    QTRY_COMPARE(rig.projectText.text(), QStringLiteral("beta-stage"));
    QCOMPARE(rig.panel->projectField()->text(), QStringLiteral("beta-stage"));

    // While steps run, the fields and the menu are off.
    const PlayRtdnSetup setup{QStringLiteral("beta-stage"), kEndpoint, QStringLiteral("play-rtdn"),
                              QStringLiteral("play-rtdn-larkspan")};
    QList<Answer> answers = allSucceed(setup);
    // Holds the run in its first step, so the disabled controls can be checked without racing
    // against its end.
    answers[0].actions = {QStringLiteral("hang")};
    script(answers);
    QVERIFY(rig.runAll());
    QVERIFY(waitUntil([&] { return stepCalls().size() == 1; }));
    QVERIFY(!rig.panel->projectField()->isEnabled());
    QVERIFY(!rig.panel->topicField()->isEnabled());
    // Either form of being switched off will do: the button is not tappable or it has no tap
    // handler.
    QVERIFY(!button->isTappable() || !button->config().onTap);
    QVERIFY(!rig.panel->runStepButton(2)->isActive());
    rig.click(rig.panel->stopButton());
    QVERIFY(rig.finished());
    QVERIFY(rig.panel->projectField()->isEnabled());
}

void TestGcloudSetupPanel::cliNotFound()
{
    // A machine with a real CLI in one of the fixed folders would find that one: there the fake stays
    // and the console is told the CLI is missing once its detect has finished.
    bool installedHere = false;
    // The panel also looks in folders that do not depend on PATH, so emptying the PATH folder does
    // not hide a CLI installed there.
    for (const QString &folder : ProcessHost::fixedFolders(QDir::homePath()))
        installedHere = installedHere || QFileInfo(folder + QStringLiteral("/gcloud")).isExecutable();
    if (!installedHere)
        QVERIFY(QFile::remove(bin_.filePath(QStringLiteral("gcloud"))));
    Rig rig;
    QVERIFY(rig.detected());
    // Without an installed CLI, detection has to come to "not found" by itself and the fake must
    // have recorded no call. Otherwise the missing state is set by hand, and calls made before
    // that are of no interest.
    if (installedHere)
        rig.panel->console()->setDetected(GcloudInfo::notFound(), {});
    else
        QVERIFY(calls().isEmpty());
    QVERIFY(!rig.panel->console()->installed());
    QVERIFY(!rig.panel->runnable());
    QVERIFY(rig.panel->statusCard()->isVisible());
    QCOMPARE(rig.panel->statusCard()->titleText()->text(), QStringLiteral("Google Cloud CLI not found"));
    QVERIFY(!rig.panel->runAllButton()->isVisible());
    QVERIFY(!rig.panel->terminal()->isVisible());
    for (int i = 0; i < 5; ++i) {
        // The run buttons go but the commands stay, so the steps can still be copied and run
        // elsewhere.
        QVERIFY(!rig.panel->runStepButton(i)->isVisible());
        QVERIFY(rig.panel->commandField(i)->isVisible());
    }
    QCOMPARE(rig.panel->commandField(1)->config().value,
             QStringLiteral("gcloud pubsub topics create play-rtdn --project=my-play-project"));
    QVERIFY(stepCalls().isEmpty());
}

void TestGcloudSetupPanel::sandboxedStartsNothing()
{
    qputenv("APP_SANDBOX_CONTAINER_ID", "");
    Rig rig;
    // A fixed wait, since there is no detection to wait for: info() stays empty. It gives a child
    // started by mistake time to record its call.
    QTest::qWait(200);
    // In this state the status card, Run all button and terminal are not created, so these are
    // null checks. In cliNotFound the same widgets exist and are tested for visibility.
    QVERIFY(!rig.panel->statusCard());
    QVERIFY(rig.panel->manualNote()->isVisible());
    QCOMPARE(rig.panel->manualNote()->text()->text(),
             QStringLiteral("This build runs in the macOS App Sandbox, so it can't start gcloud. Copy each command into "
                            "Terminal or Cloud Shell."));
    QVERIFY(!rig.panel->runAllButton());
    QVERIFY(!rig.panel->terminal());
    QVERIFY(!rig.panel->console()->info());
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!rig.panel->runStepButton(i)->isVisible());
        QVERIFY(rig.panel->commandField(i)->isVisible());
    }
    QCOMPARE(rig.panel->commandField(0)->config().value,
             QStringLiteral("gcloud services enable pubsub.googleapis.com --project=my-play-project"));
    // Looks at calls() rather than stepCalls(), because here even a question about the CLI's
    // version or account would be a started process. The message lists what ran.
    QVERIFY2(calls().isEmpty(), qPrintable(calls().join(u" | ")));
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
}

// The .moc include after this line is needed because a class with Q_OBJECT is declared in this
// .cpp; without it the class's meta-object code would be missing at link time.
LARK_TEST_MAIN(TestGcloudSetupPanel)
#include "tst_gcloud_setup_panel.moc"
