// The webhook setup wizard against the loopback backend: its stage lists, back rules, the workspace
// and app pages, creating the webhook (once, and again after a failure), the first-event watch and
// the cloud, test and done pages.
#include "support/test_main.h"

#include "core/design/lark_back_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_icon_button.h"
#include "core/l10n_context.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_skip_button.h"
#include "core/design/lark_step_header.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_field.h"
#include "core/design/text_editing_controller.h"
#include "core/design/two_tone_heading.h"
#include "presentation/sales_common/copy_field.h"
#include "presentation/workspace/first_event_watch.h"
#include "presentation/workspace/gcloud_setup_panel.h"
#include "presentation/workspace/webhook_screen.h"
#include "presentation/workspace/webhook_setup_flow.h"
#include "presentation/workspace/wizard_steps_panel.h"
#include "support/metatypes.h"
#include "toolkit/text_field.h"
#include "webhook_rig.h"

#include <QLineEdit>
#include <QtTest>

using namespace webhookrig;

namespace {

// A polling interval longer than a test will run, so that no timer fires in the middle of a check.
// Tests that need a poll call tick() on the watch themselves and so decide when it happens.
const std::chrono::hours kNever{1};

// One wizard opened on its own fake backend and window, with the shortcuts the tests share. By
// default it starts from the workspace "w1" at a wide size. Passing std::nullopt as the workspace
// opens it as from the workspace list, which adds the workspace stage.
struct Wizard {
    explicit Wizard(std::optional<QString> workspaceId = QStringLiteral("w1"), QList<Workspace> workspaces = {},
                    QSize size = QSize(1016, 760))
        : window(backend.service.get(), size)
    {
        std::optional<QString> name;
        if (workspaceId)
            name = QStringLiteral("Pebble Apps");
        // The task is kept because its result is part of what is tested: it shows when the caller
        // that opened the wizard gets control back, and with what value.
        done = std::make_unique<QCoro::Task<QVariant>>(
            WebhookSetupFlow::open(window.home, workspaceId, name, workspaces));
        // A wizard that does not appear in time is not reported here. flow() then stays null,
        // which is why the timing below is guarded and why stageLists checks the pointer first.
        const bool shown = QTest::qWaitFor([this] { return flow() && flow()->isVisible(); });
        Q_UNUSED(shown);
        if (flow())
            flow()->setWatchTiming(kNever, FirstEventWatch::kLimit);
    }
    // Looked up on every call instead of being stored, since the wizard can be closed or replaced
    // by another screen during a test. Read what is still needed from it before such a step.
    WebhookSetupFlow *flow() const { return window.top<WebhookSetupFlow>(); }
    LarkButton *primary() const { return flow()->primaryButton()->button(); }
    bool primaryEnabled() const { return primary()->isActive(); }
    QString primaryLabel() const { return primary()->config().label; }
    void pressPrimary() const { click(primary()); }
    // Gives an empty string when the page has no intro heading, so that a comparison fails with a
    // readable message instead of going through a null pointer.
    QString heading() const
    {
        auto *h = flow()->pageView<TwoToneHeading>(QStringLiteral("introHeading"));
        return h ? h->config().strong : QString();
    }
    // Types through real key events on the inner line edit, as a user would. A failed QVERIFY
    // returns from this helper only: the test is marked as failed, yet its next line still runs.
    void type(const QString &field, const QString &text) const
    {
        QWidget *box = flow()->pageView<QWidget>(field);
        QVERIFY(box);
        auto *edit = box->findChild<LarkTextField *>();
        QVERIFY(edit);
        edit->lineEdit()->setFocus();
        edit->lineEdit()->selectAll();
        // Clears the selected old text. This must be a step of its own, because an empty text
        // sends no keys at all and the old value would otherwise stay.
        QTest::keyClick(edit->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(edit->lineEdit(), text);
    }
    // Creates the webhook from the app page.
    void create() const
    {
        // The app page has to be open already: one press from the source page when a workspace was
        // given, two when the wizard came from the list.
        QVERIFY(flow()->stage() == WizardStage::app);
        pressPrimary();
        QTRY_VERIFY(flow()->webhook().has_value());
        // The webhook is set before its detail has necessarily loaded. Waiting for both gives the
        // tests that go on to the watch a settled starting point.
        QTRY_VERIFY(flow()->ownCubit() && flow()->ownCubit()->state().detail.has_value());
    }
    // Counts the creation requests that reached the fake backend, which tells a single creation
    // from a repeated one even when the wizard looks the same after both.
    int webhookPosts(const QString &workspace = QStringLiteral("w1")) const
    {
        return backend.backend.requests("POST", FakeWorkspaceApi::route("/workspaces/" + workspace + "/webhooks")).size();
    }

    // The order of these members matters. The window is built from the backend's service, so the
    // backend must be constructed before it and destroyed after it.
    Backend backend;
    Window window;
    std::unique_ptr<QCoro::Task<QVariant>> done;
};

// The counts 3 and 1 differ on purpose: they give the plural and the singular subtitle in
// workspacePage. The order matters too, as the first entry is the one selected beforehand.
QList<Workspace> twoWorkspaces()
{
    return {Workspace{"w1", "Pebble Apps", 3, {}, {}}, Workspace{"w2", "Side Projects", 1, {}, {}}};
}

}  // namespace

// Each test slot builds its own Wizard, so requests, toasts and stages do not carry over from one
// test to the next.
class TestWebhookSetupFlow : public QObject {
    Q_OBJECT
private slots:
    void stageLists_data();
    void stageLists();
    void backRules();
    void workspacePage();
    void packagePattern_data();
    void packagePattern();
    void aDoublePressCreatesOneWebhook();
    void enterInThePackageCreatesTheWebhook();
    void aRetryReusesTheNewWorkspace();
    void theCreatedWebhookIsNamedAndLocksTheFirstStages();
    void watchStartsStopsAndRestarts();
    void watchReceivesAndTimesOut();
    void aSampleIsNotTheFirstEvent();
    void cloudPageButton();
    void testAndDonePages_data();
    void testAndDonePages();
    void settingsReplaceTheWizard();
    void narrowShowsTheStepLineAndSheet();
};

// Two choices shape the list. Without a given workspace the workspace stage is added after the
// source, and the kind puts either cloud and console or the single connect stage between app and
// test. The four rows therefore have 6, 5, 7 and 6 stages.
void TestWebhookSetupFlow::stageLists_data()
{
    QTest::addColumn<bool>("given");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<WizardStage>>("stages");

    using S = WizardStage;
    QTest::newRow("from a workspace, Google Play")
        << true << 0 << "googleplay" << QList<S>{S::source, S::app, S::cloud, S::console, S::test, S::done};
    QTest::newRow("from a workspace, custom") << true << 0 << "custom"
                                              << QList<S>{S::source, S::app, S::connect, S::test, S::done};
    QTest::newRow("from the list, Google Play")
        << false << 2 << "googleplay"
        << QList<S>{S::source, S::workspace, S::app, S::cloud, S::console, S::test, S::done};
    QTest::newRow("from an empty list, custom")
        << false << 0 << "custom" << QList<S>{S::source, S::workspace, S::app, S::connect, S::test, S::done};
}

void TestWebhookSetupFlow::stageLists()
{
    QFETCH(bool, given);
    QFETCH(int, listed);
    QFETCH(QString, kind);
    QFETCH(QList<WizardStage>, stages);

    // mid(0, listed) cuts the fixture to the row's size: 0 gives an empty list and 2 gives both
    // workspaces.
    Wizard w(given ? std::optional<QString>("w1") : std::nullopt, twoWorkspaces().mid(0, listed));
    QVERIFY(w.flow());
    // Google Play is selected when the wizard opens, so only the other kind needs a click. The
    // stage list must follow that click while the source page is still open.
    if (kind != QLatin1String("googleplay"))
        click(w.flow()->pageView<LarkOptionCard>(QStringLiteral("optionCustom")));
    QCOMPARE(w.flow()->stages(), stages);
    // The first stage already counts as one step of the bar: 1/6 for a given workspace with Google
    // Play, 1/5 for the same with custom.
    QCOMPARE(w.flow()->header()->config().progress, 1.0 / stages.size());
    // The pre-selection: the given workspace, else the first listed one, else a new one named "My apps".
    if (given)
        QCOMPARE(w.flow()->workspaceId(), std::optional<QString>("w1"));
    else if (listed)
        QCOMPARE(w.flow()->workspaceId(), std::optional<QString>("w1"));
    else
        QVERIFY(!w.flow()->workspaceId());
    // The name for a new workspace is filled in for every row, also when an existing workspace is
    // selected and the field is not in use.
    QCOMPARE(w.flow()->workspaceNameField()->text(), QStringLiteral("My apps"));
}

// Depth 1 means that only the home page is left and depth 2 that the wizard lies on top of it. The
// checks use this to tell closing the wizard from moving between its stages.
void TestWebhookSetupFlow::backRules()
{
    {
        // Back on the first stage closes the wizard; Esc asks the same.
        Wizard w;
        QTest::keyClick(w.flow(), Qt::Key_Escape);
        QTRY_COMPARE(w.window.nav->depth(), 1);
        // A wizard left before anything was created completes its task with a null value. waitFor
        // keeps the event loop running until the task is done.
        QVERIFY(QCoro::waitFor(*w.done).isNull());
    }
    {
        // A back request on the route steps back instead of popping.
        Wizard w(std::nullopt, twoWorkspaces());
        w.pressPrimary();
        QCOMPARE(w.flow()->stage(), WizardStage::workspace);
        // maybePop() returns true because the request was handled, although no route was removed.
        // The depth check below is what proves that the wizard took the request for itself.
        QVERIFY(w.window.nav->maybePop());
        QCOMPARE(w.window.nav->depth(), 2);
        QCOMPARE(w.flow()->stage(), WizardStage::source);
        // The workspace page was reached but not completed with the button, so leaving it
        // backwards must not leave it marked as passed.
        QVERIFY(!w.flow()->progress().passed(WizardStage::workspace));
    }
    {
        // Once the webhook exists, back on the stage after the app's closes; so does back on done.
        Wizard w;
        // The press leaves the source page, and create() then ends on cloud. The stage before
        // cloud is the app's, which is locked by now, so back has no stage to return to.
        w.pressPrimary();
        w.create();
        QCOMPARE(w.flow()->stage(), WizardStage::cloud);
        w.flow()->back();
        QTRY_COMPARE(w.window.nav->depth(), 1);
    }
    {
        Wizard w;
        w.pressPrimary();
        w.create();
        // go() moves straight to the last stage without working through cloud, console and test.
        w.flow()->go(WizardStage::done);
        click(w.flow()->header()->backButton());
        QTRY_COMPARE(w.window.nav->depth(), 1);
    }
}

void TestWebhookSetupFlow::workspacePage()
{
    {
        // With no workspaces to list, the new one is the only choice. It is selected from the
        // start and its name field is open, and the button is enabled before any typing because
        // the name is already filled in.
        Wizard w(std::nullopt, {});
        w.pressPrimary();
        QCOMPARE(w.flow()->stage(), WizardStage::workspace);
        auto *fresh = w.flow()->pageView<LarkOptionCard>(QStringLiteral("newWorkspaceOption"));
        QVERIFY(fresh->config().selected);
        QCOMPARE(fresh->config().subtitle, std::optional<QString>("Your first one — you can invite teammates later"));
        QVERIFY(w.flow()->pageView<QWidget>(QStringLiteral("workspaceNameField"))->isVisible());
        QVERIFY(w.primaryEnabled());
        // A name of spaces only counts as blank, so the check is on the trimmed text and not on
        // its length.
        w.type(QStringLiteral("workspaceNameField"), QStringLiteral("   "));
        QVERIFY(!w.primaryEnabled());
        // Enter in a blank name stays; with a name it continues as the button does.
        auto *name = w.flow()->pageView<QWidget>(QStringLiteral("workspaceNameField"))->findChild<LarkTextField *>();
        QTest::keyClick(name->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.flow()->stage(), WizardStage::workspace);
        w.type(QStringLiteral("workspaceNameField"), QStringLiteral("Acme"));
        QVERIFY(w.primaryEnabled());
        // The label follows the typed name while the workspace itself does not have to exist yet.
        QCOMPARE(w.flow()->workspaceLabel(), QStringLiteral("Acme"));
        QTest::keyClick(name->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(w.flow()->stage(), WizardStage::app);
    }
    {
        Wizard w(std::nullopt, twoWorkspaces());
        w.pressPrimary();
        // The cards share one object name, so they are collected as a list and told apart by
        // position, which follows the order of the workspaces passed in.
        const QList<LarkOptionCard *> cards =
            w.flow()->page()->findChildren<LarkOptionCard *>(QStringLiteral("workspaceOption"));
        QCOMPARE(cards.size(), 2);
        QVERIFY(cards[0]->config().selected);
        QCOMPARE(cards[1]->config().subtitle, std::optional<QString>("1 webhook"));
        QCOMPARE(cards[0]->config().subtitle, std::optional<QString>("3 webhooks"));
        auto *fresh = w.flow()->pageView<LarkOptionCard>(QStringLiteral("newWorkspaceOption"));
        // The encouraging subtitle belongs to the first workspace only. Here others exist, so the
        // card has just a title.
        QVERIFY(!fresh->config().subtitle);
        // A title alone sits on the card's centre line, with the icon and the mark.
        QTRY_VERIFY(fresh->isVisible() && fresh->height() > 0);
        const QList<LarkText *> texts = fresh->findChildren<LarkText *>();
        // Only visible texts count, because a card may keep a hidden label that would otherwise be
        // measured in place of the title.
        auto title = std::find_if(texts.begin(), texts.end(), [](LarkText *t) { return t->isVisible(); });
        QVERIFY(title != texts.end());
        // mapTo() gives the title's top edge in the card's own coordinates, and half its height
        // leads to its middle. For instance, a title 20 high at y 22 has its middle at 32, the
        // centre of a card 64 high. Two pixels are allowed for rounding.
        const int titleMiddle = (*title)->mapTo(fresh, QPoint()).y() + (*title)->height() / 2;
        QVERIFY2(std::abs(titleMiddle - fresh->height() / 2) <= 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(titleMiddle).arg(fresh->height())));
        QVERIFY(!w.flow()->pageView<QWidget>(QStringLiteral("workspaceNameField"))->isVisible());
        click(fresh);
        QVERIFY(w.flow()->pageView<QWidget>(QStringLiteral("workspaceNameField"))->isVisible());
        w.type(QStringLiteral("workspaceNameField"), QStringLiteral(""));
        QVERIFY(!w.primaryEnabled());
        // Choosing a listed workspace makes the blank name irrelevant: the button is enabled again
        // and the field disappears, although its text is still empty.
        click(cards[1]);
        QVERIFY(w.primaryEnabled());
        QCOMPARE(w.flow()->workspaceId(), std::optional<QString>("w2"));
        QCOMPARE(w.flow()->workspaceLabel(), QStringLiteral("Side Projects"));
        QVERIFY(!w.flow()->pageView<QWidget>(QStringLiteral("workspaceNameField"))->isVisible());
    }
}

// The accepted names have at least two segments joined by single dots, and no segment may start
// with a digit or contain a hyphen. Outer spaces are ignored. The empty row is valid because the
// package name is optional.
void TestWebhookSetupFlow::packagePattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("two segments") << "com.example" << true;
    QTest::newRow("three segments") << "com.example.app" << true;
    QTest::newRow("digits and underscores") << "io.app_2.x9" << true;
    QTest::newRow("surrounding spaces") << "  com.example.app  " << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("one segment") << "example" << false;
    QTest::newRow("segment starts with a digit") << "com.1app" << false;
    QTest::newRow("two dots") << "com..app" << false;
    QTest::newRow("trailing dot") << "com.app." << false;
    QTest::newRow("hyphen") << "com.my-app" << false;
}

void TestWebhookSetupFlow::packagePattern()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    Wizard w;
    w.pressPrimary();
    QCOMPARE(w.flow()->stage(), WizardStage::app);
    // Sets the shared text directly instead of typing it. The error, the button and the field's
    // message must all follow from this one change.
    w.flow()->packageField()->setText(text);
    // packageError() is empty for a valid text, hence the negation. The three checks belong
    // together: an error shown beside an enabled button would be as wrong as a disabled button
    // without a reason.
    QCOMPARE(!w.flow()->packageError().has_value(), valid);
    QCOMPARE(w.primaryEnabled(), valid);
    auto *field = w.flow()->pageView<QWidget>(QStringLiteral("packageField"))->findChild<LarkTextField *>();
    QCOMPARE(field->config().errorText, valid ? QString() : QStringLiteral("Looks like com.example.app"));
    if (!valid)
        return;
    // Only valid rows get this far. For the others the button is disabled and create() would wait
    // in vain for a webhook.
    w.create();
    const QJsonObject body = w.backend.backend.requests("POST", FakeWorkspaceApi::route("/workspaces/w1/webhooks"))
                                 .first().json().toObject();
    // The package name is sent trimmed, and not at all when empty.
    QCOMPARE(body.contains("packageName"), !text.trimmed().isEmpty());
    // For the row with surrounding spaces, "  com.example.app  " must arrive as "com.example.app".
    if (body.contains("packageName"))
        QCOMPARE(body.value("packageName").toString(), text.trimmed());
}

// Guards the time between the press and the answer, when the app page is still open and the button
// could be pressed again.
void TestWebhookSetupFlow::aDoublePressCreatesOneWebhook()
{
    Wizard w;
    w.backend.backend.on("POST", FakeWorkspaceApi::route("/workspaces/w1/webhooks"), [](const FakeBackend::Request &) {
        FakeBackend::Response r = FakeBackend::Response::json(
            200, QJsonObject{{"webhook", hookJson("hn", "googleplay", "Google Play")}});
        // The delay keeps the request open long enough for the checks and the extra press below to
        // run before the answer arrives.
        r.delayMs = 200;
        return r;
    });
    w.pressPrimary();
    w.pressPrimary();
    // Checked without waiting: the creating state has to be set within the press itself, or a
    // quick second press could slip in before it.
    QVERIFY(w.flow()->isCreating());
    QVERIFY(!w.primaryEnabled());
    QVERIFY(w.flow()->primaryButton()->config().loading);
    // The third press overall, but the second on the create button. It must have no effect, which
    // the count of one request below confirms.
    w.pressPrimary();
    QTRY_VERIFY(w.flow()->webhook().has_value());
    QCOMPARE(w.webhookPosts(), 1);
    QCOMPARE(w.flow()->stage(), WizardStage::cloud);
}

// Enter in the package field has to take the same path as the button and send exactly one request.
void TestWebhookSetupFlow::enterInThePackageCreatesTheWebhook()
{
    Wizard w;
    w.pressPrimary();
    QTRY_COMPARE(w.flow()->stage(), WizardStage::app);
    w.type(QStringLiteral("packageField"), QStringLiteral("com.pebble.notes"));
    auto *package = w.flow()->pageView<QWidget>(QStringLiteral("packageField"))->findChild<LarkTextField *>();
    QTest::keyClick(package->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(w.flow()->webhook().has_value());
    QCOMPARE(w.webhookPosts(), 1);
}

// Creating from a new workspace takes two requests, one for the workspace and one for the webhook.
// When only the second fails, the next press must repeat only that one, or each retry would leave
// another workspace behind.
void TestWebhookSetupFlow::aRetryReusesTheNewWorkspace()
{
    Wizard w(std::nullopt, {});
    int attempts = 0;
    w.backend.backend.on("POST", FakeWorkspaceApi::route("/workspaces/ws1/webhooks"),
                         [&attempts](const FakeBackend::Request &) {
                             // The first attempt fails and every later one succeeds, so the same
                             // route serves both halves of the test.
                             if (++attempts == 1)
                                 return FakeBackend::Response::json(500, QJsonObject{{"error", "Webhook store down"}});
                             return FakeBackend::Response::json(
                                 200, QJsonObject{{"webhook", hookJson("hn", "googleplay", "Google Play")}});
                         });
    // The two presses pass the source and workspace pages, keeping the selected new workspace and
    // its prepared name.
    w.pressPrimary();
    w.pressPrimary();
    QCOMPARE(w.flow()->stage(), WizardStage::app);
    w.pressPrimary();
    // The server's own error text is shown. The wizard then has to leave the creating state and
    // stay on the app page, so that the button can be used again.
    QTRY_COMPARE(w.window.toast(), QStringLiteral("Webhook store down"));
    QTRY_VERIFY(!w.flow()->isCreating());
    QCOMPARE(w.flow()->stage(), WizardStage::app);
    // This is what makes the retry work: the id of the workspace just made replaces the empty
    // selection, so the next press finds an existing workspace.
    QCOMPARE(w.flow()->workspaceId(), std::optional<QString>("ws1"));
    w.pressPrimary();
    QTRY_VERIFY(w.flow()->webhook().has_value());
    QCOMPARE(attempts, 2);
    // One workspace request for two webhook attempts.
    QCOMPARE(w.backend.backend.requests("POST", FakeWorkspaceApi::route("/workspaces")).size(), 1);
}

// Covers the request built for a custom source and what is fixed afterwards. The webhook's name
// joins the label of the kind and the trimmed app name, while the app name is also sent by itself.
void TestWebhookSetupFlow::theCreatedWebhookIsNamedAndLocksTheFirstStages()
{
    Wizard w;
    click(w.flow()->pageView<LarkOptionCard>(QStringLiteral("optionCustom")));
    w.pressPrimary();
    w.type(QStringLiteral("appNameField"), QStringLiteral("  Tidewell Notes "));
    // A custom source has no package name, so the field is absent from the page and not merely
    // hidden.
    QVERIFY(!w.flow()->pageView<QWidget>(QStringLiteral("packageField")));
    w.create();
    const QJsonObject body =
        w.backend.backend.requests("POST", FakeWorkspaceApi::route("/workspaces/w1/webhooks")).first().json().toObject();
    QCOMPARE(body.value("name").toString(), QStringLiteral("Custom JSON · Tidewell Notes"));
    QCOMPARE(body.value("appName").toString(), QStringLiteral("Tidewell Notes"));
    QCOMPARE(body.value("kind").toString(), QStringLiteral("custom"));
    QCOMPARE(w.flow()->stage(), WizardStage::connect);
    const WizardProgress p = w.flow()->progress();
    // The lock covers the stages whose answers went into the webhook. The connect stage comes
    // after its creation and stays open.
    QVERIFY(p.locked(WizardStage::source) && p.locked(WizardStage::app) && !p.locked(WizardStage::connect));
    QVERIFY(!p.canJump(WizardStage::app));
    // The kind can no longer change.
    w.flow()->selectKind(QStringLiteral("googleplay"));
    QCOMPARE(w.flow()->kind(), QStringLiteral("custom"));
}

// A watch belongs to a visit to the test page: entering starts it, leaving stops it, and each new
// visit measures from a new baseline.
void TestWebhookSetupFlow::watchStartsStopsAndRestarts()
{
    Wizard w;
    click(w.flow()->pageView<LarkOptionCard>(QStringLiteral("optionCustom")));
    w.pressPrimary();
    w.create();
    QVERIFY(!w.flow()->isWatching());
    w.pressPrimary();
    QCOMPARE(w.flow()->stage(), WizardStage::test);
    QVERIFY(w.flow()->isWatching());
    QCOMPARE(w.flow()->pageView<LarkText>(QStringLiteral("watchText"))->text(),
             QStringLiteral("Waiting for the first event…"));
    // Leaving through back stops it; returning through the panel starts a new one.
    w.flow()->back();
    QCOMPARE(w.flow()->stage(), WizardStage::connect);
    QVERIFY(!w.flow()->isWatching());
    // Arrives while no watch is running. The count on the backend is now 1, but the wizard's
    // loaded detail does not know this until the load() below has finished.
    w.backend.api->deliverEvent("w1", w.flow()->webhook()->id, QJsonObject{{"externalId", "sample-1"}});
    awaitSync(w.flow()->ownCubit()->load());
    // The test stage was reached before, so it stays open for a jump even though back was used to
    // leave it.
    QVERIFY(w.flow()->progress().canJump(WizardStage::test));
    w.flow()->go(WizardStage::test);
    QVERIFY(w.flow()->isWatching());
    // The new baseline is the count of now.
    QCOMPARE(w.flow()->watch()->baseline(), std::optional<qint64>(1));
    // The earlier event is part of the baseline of 1. Only what arrives after this point may count
    // as the first event.
    QVERIFY(!w.flow()->hasReceived());
}

void TestWebhookSetupFlow::watchReceivesAndTimesOut()
{
    Wizard w;
    click(w.flow()->pageView<LarkOptionCard>(QStringLiteral("optionCustom")));
    w.pressPrimary();
    w.create();
    w.pressPrimary();
    // With a limit of zero, the first tick is already past it. The watch from entering the page
    // began with the old limit, so it is started again once the timing is set.
    w.flow()->setWatchTiming(kNever, std::chrono::milliseconds(0));
    w.flow()->startWatching();
    w.flow()->watch()->tick();
    QVERIFY(w.flow()->hasTimedOut());
    // The five minutes are fixed wording and do not follow the limit, which is zero here.
    QCOMPARE(w.flow()->pageView<LarkText>(QStringLiteral("watchText"))->text(),
             QStringLiteral("Nothing yet after 5 minutes."));
    QVERIFY(w.flow()->pageView<LarkText>(QStringLiteral("watchHint"))->isVisible());
    QCOMPARE(w.flow()->pageView<LarkText>(QStringLiteral("watchHint"))->text(),
             QStringLiteral("Check the URL and the Authorization header."));
    // "Watch again" starts over.
    w.flow()->setWatchTiming(kNever, FirstEventWatch::kLimit);
    click(w.flow()->pageView<LarkButton>(QStringLiteral("watchAgain")));
    // The normal limit was put back before the click. With zero still in place, the next tick
    // would end this watch as well.
    QVERIFY(w.flow()->isWatching());
    QVERIFY(!w.flow()->hasTimedOut());
    // This event has no sample id, so it counts as a real one. The tick after it does the poll
    // that the long interval holds back.
    w.backend.api->deliverEvent("w1", w.flow()->webhook()->id, QJsonObject{{"title", "New sale"}});
    w.flow()->watch()->tick();
    QTRY_VERIFY(w.flow()->hasReceived());
    QCOMPARE(w.window.toast(), QStringLiteral("Custom JSON is connected"));
    QCOMPARE(w.flow()->pageView<LarkText>(QStringLiteral("watchText"))->text(), QStringLiteral("Received — you are live."));
    // The button stays in the page and is only hidden, so the lookup still finds it.
    QVERIFY(!w.flow()->pageView<LarkButton>(QStringLiteral("watchAgain"))->isVisible());
    // Received never clears: going back and returning does not watch again.
    w.flow()->back();
    w.flow()->go(WizardStage::test);
    QVERIFY(!w.flow()->isWatching());
    QVERIFY(w.flow()->hasReceived());
}

// A sample raises the event count just as a real event does, so the count alone cannot decide
// whether the webhook is connected.
void TestWebhookSetupFlow::aSampleIsNotTheFirstEvent()
{
    Wizard w;
    click(w.flow()->pageView<LarkOptionCard>(QStringLiteral("optionCustom")));
    w.pressPrimary();
    w.create();
    w.pressPrimary();
    QVERIFY(w.flow()->isWatching());
    // The app's own sample alert: the watch goes on.
    w.backend.api->deliverEvent("w1", w.flow()->webhook()->id, QJsonObject{{"externalId", "sample-77"}});
    w.flow()->watch()->tick();
    // The tick starts a request, so its result has to be awaited before it can be judged.
    QTRY_VERIFY(!w.flow()->watch()->isLoading());
    // The sample moves the baseline from 0 to 1 instead of ending the watch. Waiting for this move
    // gives the checks below their meaning: the event was seen and passed over, not just missed.
    QTRY_COMPARE(w.flow()->watch()->baseline(), std::optional<qint64>(1));
    QVERIFY(!w.flow()->hasReceived());
    QVERIFY(w.flow()->isWatching());
}

void TestWebhookSetupFlow::cloudPageButton()
{
    Wizard w;
    w.pressPrimary();
    w.create();
    QCOMPARE(w.flow()->stage(), WizardStage::cloud);
    // Running the commands in the panel is optional. The button is enabled from the start and its
    // label lets the user state that they ran them elsewhere.
    QCOMPARE(w.primaryLabel(), QStringLiteral("I ran the commands"));
    QVERIFY(w.primaryEnabled());
    auto *panel = w.flow()->pageView<GcloudSetupPanel>(QStringLiteral("cloudPanel"));
    QVERIFY(panel);
    // The panel is given the webhook's pubsubUrl, whereas the sample request on the test page is
    // built from its url.
    QCOMPARE(panel->config().endpoint, w.flow()->webhook()->pubsubUrl);
    QCOMPARE(panel->config().secret, w.flow()->webhook()->secret);
    // The panel holds the wizard's own project field and not a copy, so a project entered on one
    // page is known on the other.
    QCOMPARE(panel->config().project, w.flow()->projectField());
    // Two steps done: the panel row says so; then every step: "Continue".
    panel->config().onProgress(QSet<QString>{"api", "topic"});
    QCOMPARE(w.flow()->finishedSteps().size(), 2);
    // The side panel's detail text is computed from the progress alone, so it can be checked
    // without opening the panel.
    QCOMPARE(wizardStageDetail(l10n(nullptr), w.flow()->progress(), WizardStage::cloud),
             QStringLiteral("2 of 5 commands passed"));
    // Calls the panel's callback directly to report that everything is finished, so no command has
    // to run. The label then changes from the user's statement to a plain "Continue".
    panel->config().onReady();
    QVERIFY(w.flow()->cloudDone());
    QCOMPARE(w.primaryLabel(), QStringLiteral("Continue"));
    w.pressPrimary();
    QCOMPARE(w.flow()->stage(), WizardStage::console);
    auto *topic = w.flow()->pageView<CopyField>(QStringLiteral("topicPathField"));
    // Until a project is named, the path carries a placeholder so that its form can still be read.
    QCOMPARE(topic->config().value, QStringLiteral("projects/YOUR_PROJECT_ID/topics/play-rtdn"));
    w.flow()->projectField()->setText(QStringLiteral(" pebble-prod "));
    // The same CopyField is read again: the path follows the project field while the page is open,
    // with the spaces around the name removed.
    QCOMPARE(topic->config().value, QStringLiteral("projects/pebble-prod/topics/play-rtdn"));
    QCOMPARE(w.primaryLabel(), QStringLiteral("I saved it"));
    w.pressPrimary();
    // The wizard cannot check the console step itself. Pressing the button is what marks it as
    // done, and the same press moves on to the test page.
    QVERIFY(w.flow()->consoleDone());
    QCOMPARE(w.flow()->stage(), WizardStage::test);
}

// The sample request is offered for a custom source only. A Google Play source has no curl field
// on its test page.
void TestWebhookSetupFlow::testAndDonePages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("curl");
    QTest::newRow("custom") << "custom" << true;
    QTest::newRow("googleplay") << "googleplay" << false;
}

void TestWebhookSetupFlow::testAndDonePages()
{
    QFETCH(QString, kind);
    QFETCH(bool, curl);
    Wizard w;
    if (kind == QLatin1String("custom"))
        click(w.flow()->pageView<LarkOptionCard>(QStringLiteral("optionCustom")));
    w.pressPrimary();
    w.create();
    // Skips the setup stages in between, so that one body serves both kinds although their stages
    // differ.
    w.flow()->go(WizardStage::test);
    auto *curlField = w.flow()->pageView<CopyField>(QStringLiteral("curlField"));
    QCOMPARE(curlField != nullptr, curl);
    if (curlField)
        QCOMPARE(curlField->config().value,
                 webhookSampleRequest(w.flow()->webhook()->url, w.flow()->webhook()->secret));
    QCOMPARE(w.primaryLabel(), QStringLiteral("Finish"));
    // "Finish" needs a received event. Until then the secondary button is the only one of the two
    // that leads on, and it ends on the done page with a different heading.
    QVERIFY(!w.primaryEnabled());
    QVERIFY(w.flow()->secondaryButton()->isVisible());
    QCOMPARE(w.flow()->secondaryButton()->config().label, QStringLiteral("Finish later"));
    // Finished later: "Almost there".
    click(w.flow()->secondaryButton()->button());
    QCOMPARE(w.flow()->stage(), WizardStage::done);
    QCOMPARE(w.heading(), QStringLiteral("Finish the test anytime."));
    QCOMPARE(w.primaryLabel(), QStringLiteral("Done"));
    // Nothing follows this page, so the button has no trailing icon pointing onwards.
    QVERIFY(w.flow()->primaryButton()->config().trailingIcon.isEmpty());
    // The sample alert from the done page.
    click(w.flow()->pageView<LarkButton>(QStringLiteral("sampleButton")));
    QTRY_COMPARE(w.window.toast(), QStringLiteral("Not sent"));
    // The sending state has to end after an unsuccessful sample too, not only after one that was
    // sent.
    QTRY_VERIFY(!w.flow()->isSending());
    // Received after all: back to the test page, where only "Finish" is left.
    w.flow()->go(WizardStage::test);
    // Returning to the test page has started a new watch, which the tick below uses to find this
    // event.
    w.backend.api->deliverEvent("w1", w.flow()->webhook()->id, QJsonObject{{"title", "x"}});
    w.flow()->watch()->tick();
    QTRY_VERIFY(w.flow()->hasReceived());
    QVERIFY(w.primaryEnabled());
    QVERIFY(!w.flow()->secondaryButton()->isVisible());
    w.pressPrimary();
    // The same done page as before, now with the heading for a webhook that has received its first
    // event.
    QCOMPARE(w.heading(), QStringLiteral("Sales alerts are on."));
    w.pressPrimary();
    QTRY_COMPARE(w.window.nav->depth(), 1);
}

// Opening the settings swaps the route but must not complete the wizard's task, since the caller
// would then reload while the user is still changing the webhook.
void TestWebhookSetupFlow::settingsReplaceTheWizard()
{
    Wizard w;
    w.pressPrimary();
    w.create();
    w.flow()->go(WizardStage::done);
    // Copied before the click, because the wizard is gone once the settings have taken its place.
    const QString hookId = w.flow()->webhook()->id;
    click(w.flow()->pageView<LarkButton>(QStringLiteral("settingsButton")));
    QTRY_VERIFY(w.window.top<WebhookScreen>());
    // Still 2: the settings took the wizard's place instead of being pushed on top, so a single
    // pop returns to the home page.
    QCOMPARE(w.window.nav->depth(), 2);
    QCOMPARE(w.window.top<WebhookScreen>()->webhookId(), hookId);
    QTRY_VERIFY(w.window.top<WebhookScreen>()->body());
    QVERIFY(!w.done->isReady());
    w.window.nav->pop();
    // The caller that awaited the wizard reloads now.
    QTRY_VERIFY(w.done->isReady());
}

// Compares two wizards that differ in window size, each with its own backend. The wide one shows
// the steps in a side column; the narrow one replaces that with a line of text and a button that
// opens the steps in a sheet.
void TestWebhookSetupFlow::narrowShowsTheStepLineAndSheet()
{
    Wizard wide;
    QVERIFY(wide.flow()->isWide());
    QVERIFY(wide.flow()->sideColumn()->isVisible());
    QVERIFY(!wide.flow()->stepLine()->isVisible());
    QVERIFY(!wide.flow()->checklistButton()->isVisible());
    QVERIFY(wide.flow()->column()->width() <= WebhookSetupFlow::kColumn);

    Wizard narrow(QStringLiteral("w1"), {}, QSize(400, 760));
    QVERIFY(!narrow.flow()->isWide());
    QVERIFY(!narrow.flow()->sideColumn()->isVisible());
    QVERIFY(narrow.flow()->stepLine()->isVisible());
    // The six are source, app, cloud, console, test and done, the list for a given workspace with
    // Google Play.
    QCOMPARE(narrow.flow()->stepLine()->text(), QStringLiteral("Step 1 of 6 · Sales source"));
    click(narrow.flow()->checklistButton());
    QTRY_VERIFY(narrow.window.nav->findChild<WizardStepsPanel *>(QStringLiteral("wizardStepsSheetPanel")));
    auto *sheet = narrow.window.nav->findChild<WizardStepsPanel *>(QStringLiteral("wizardStepsSheetPanel"));
    QTRY_VERIFY(sheet->isVisible());
    // Reached rows only: the app stage lies ahead, so only after Continue can it be tapped.
    QVERIFY(!sheet->rows().value(1)->config().onTap);
    QCOMPARE(sheet->items().size(), 10);
    // The sheet is a route above the wizard, so this pop removes the sheet and leaves the wizard
    // at depth 2.
    narrow.window.nav->pop();
    QTRY_COMPARE(narrow.window.nav->depth(), 2);
    narrow.pressPrimary();
    QCOMPARE(narrow.flow()->stage(), WizardStage::app);
    QCOMPARE(narrow.flow()->stepLine()->text(), QStringLiteral("Step 2 of 6 · App & webhook"));
    click(narrow.flow()->checklistButton());
    // The first sheet's panel may still wait for its deletion.
    auto shown = [&narrow]() -> WizardStepsPanel * {
        // findChild() would return the first panel of this name, which can be the old one that is
        // no longer visible. Going through all of them finds the one on screen.
        for (auto *p : narrow.window.nav->findChildren<WizardStepsPanel *>(QStringLiteral("wizardStepsSheetPanel")))
            if (p->isVisible())
                return p;
        return nullptr;
    };
    QTRY_VERIFY(shown());
    sheet = shown();
    // A tap closes the sheet first, then goes.
    click(sheet->rows().value(0));
    QTRY_COMPARE(narrow.window.nav->depth(), 2);
    // Row 0 is the source stage. It was passed and no webhook exists yet, so it is not locked and
    // the tap may go back to it.
    QCOMPARE(narrow.flow()->stage(), WizardStage::source);
}

// Supplies the program's main function. The moc include after it is needed because the Q_OBJECT
// class is declared in this source file and not in a header.
LARK_TEST_MAIN(TestWebhookSetupFlow)
#include "tst_webhook_setup_flow.moc"
