// The webhook screen against the loopback backend: the event chips, what each kind shows, the member
// view, the pop when the webhook goes, the standalone page, sample toasts, rotation and deletion, and
// the copied curl command.
#include "support/test_main.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_button.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_text.h"
#include "core/design/text_editing_controller.h"
#include "data/services/gcloud/split_command_line.h"
#include "presentation/workspace/first_event_watch.h"
#include "presentation/sales_common/copy_field.h"
#include "presentation/sales_common/status_pill.h"
#include "presentation/workspace/webhook_screen.h"
#include "webhook_rig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QtTest>

using namespace webhookrig;

namespace {

// A page opened on a shared, loaded holder.
struct Opened {
    explicit Opened(const QString &hookId, bool canManage = true, QSize size = QSize(1016, 760))
        : backend(canManage), cubit(backend.service.get(), "w1")
    {
        awaitSync(cubit.load());
        window = std::make_unique<Window>(backend.service.get(), size, &cubit);
        pending = std::make_unique<QCoro::Task<QVariant>>(WebhookScreen::open(window->home, hookId));
        const bool shown = QTest::qWaitFor([this] { return screen() && screen()->body() && screen()->isVisible(); });
        Q_UNUSED(shown);
    }
    WebhookScreen *screen() const { return window ? window->top<WebhookScreen>() : nullptr; }
    WebhookBody *body() const { return screen() ? screen()->body() : nullptr; }

    Backend backend;
    WorkspaceCubit cubit;
    std::unique_ptr<Window> window;
    std::unique_ptr<QCoro::Task<QVariant>> pending;
};

QStringList sentEvents(const FakeBackend::Request &request)
{
    QStringList out;
    for (const QJsonValue &v : request.json().toObject().value("events").toArray())
        out << v.toString();
    return out;
}

}  // namespace

class TestWebhookScreen : public QObject {
    Q_OBJECT
private slots:
    void sampleRequestQuotesEachValueAsOneWord();
    void chips_data();
    void chips();
    void kinds_data();
    void kinds();
    void headerFollowsTheDataModeFields();
    void memberSeesHeaderAndNoteOnly();
    void switchesSendTheirField();
    void deletionElsewherePopsThePage();
    void standaloneShowsWebhookWhileLoadingAndReplacesTheCaller();
    void sampleToasts_data();
    void sampleToasts();
    void rotate_data();
    void rotate();
    void deleteAsks_data();
    void deleteAsks();
    void copiedCurlKeepsUrlAndHeaderWhole();
    void googlePlayBodyKeepsItsStateAcrossReloads();
};

void TestWebhookScreen::sampleRequestQuotesEachValueAsOneWord()
{
    QCOMPARE(webhookSampleRequest("https://hooks.example.test/in/h1", "whsec_1"),
             QStringLiteral("curl -X POST 'https://hooks.example.test/in/h1' -H 'Authorization: Bearer whsec_1' "
                            "-H 'Content-Type: application/json' -d "
                            "'{\"title\":\"New sale\",\"body\":\"Pro yearly · $29.99\"}'"));
    // A hostile value cannot end the word and add a command.
    const QStringList words = splitCommandLine(webhookSampleRequest("https://x.test/a'; rm -rf ~; echo '", "s"));
    QCOMPARE(words.value(3), QStringLiteral("https://x.test/a'; rm -rf ~; echo '"));
    QCOMPARE(words.size(), 10);
}

void TestWebhookScreen::chips_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("tapped");  // chips in label order: Cancellation, Purchase, Renewal
    QTest::addColumn<QList<bool>>("selected");
    QTest::addColumn<bool>("sends");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("empty selects all; deselecting one sends the others")
        << QStringList() << 2 << QList<bool>{true, true, true} << true
        << QStringList{"CANCELLATION", "INITIAL_PURCHASE"};
    QTest::newRow("reselecting the last one sends empty")
        << QStringList{"CANCELLATION", "INITIAL_PURCHASE"} << 2 << QList<bool>{true, true, false} << true
        << QStringList();
    QTest::newRow("selecting one more of two")
        << QStringList{"RENEWAL"} << 0 << QList<bool>{false, false, true} << true
        << QStringList{"CANCELLATION", "RENEWAL"};
    QTest::newRow("the only selected does nothing")
        << QStringList{"RENEWAL"} << 2 << QList<bool>{false, false, true} << false << QStringList();
}

void TestWebhookScreen::chips()
{
    QFETCH(QStringList, events);
    QFETCH(int, tapped);
    QFETCH(QList<bool>, selected);
    QFETCH(bool, sends);
    QFETCH(QStringList, sent);

    Opened page("hr");
    page.backend.setHook("hr", QJsonObject{{"events", QJsonArray::fromStringList(events)}});
    awaitSync(page.cubit.load());
    QTRY_VERIFY(page.body());
    const QList<LarkChip *> chips = page.body()->chips();
    QCOMPARE(chips.size(), 3);
    QCOMPARE(chips[0]->config().label, QStringLiteral("Cancellation"));
    for (int i = 0; i < chips.size(); ++i)
        QCOMPARE(chips[i]->config().selected, selected[i]);

    click(chips[tapped]);
    if (!sends) {
        QTest::qWait(100);
        QVERIFY(page.backend.puts("hr").isEmpty());
        return;
    }
    QTRY_COMPARE(page.backend.puts("hr").size(), 1);
    QCOMPARE(sentEvents(page.backend.puts("hr").first()), sent);
    QVERIFY(page.backend.puts("hr").first().json().toObject().contains("events"));
}

void TestWebhookScreen::kinds_data()
{
    QTest::addColumn<QString>("hook");
    QTest::addColumn<bool>("curl");
    QTest::addColumn<QString>("stepTitle");
    QTest::addColumn<int>("chips");
    QTest::addColumn<bool>("endpoint");
    QTest::addColumn<QString>("kindPill");

    QTest::newRow("custom") << "hc" << true << "POST JSON from your server" << 0 << true << "Custom JSON";
    QTest::newRow("unknown kind") << "hx" << true << "POST JSON from your server" << 0 << true << "Custom JSON";
    QTest::newRow("revenuecat") << "hr" << false << "RevenueCat → Integrations → Webhooks" << 3 << true
                                << "RevenueCat";
    QTest::newRow("googleplay") << "hg" << false << "" << 1 << false << "Google Play";
}

void TestWebhookScreen::kinds()
{
    QFETCH(QString, hook);
    QFETCH(bool, curl);
    QFETCH(QString, stepTitle);
    QFETCH(int, chips);
    QFETCH(bool, endpoint);
    QFETCH(QString, kindPill);

    Opened page(hook);
    QVERIFY(page.body());
    WebhookBody *body = page.body();
    QCOMPARE(body->curlField() != nullptr, curl);
    QCOMPARE(body->urlField() != nullptr, endpoint);
    QCOMPARE(body->chips().size(), chips);
    QCOMPARE(body->googlePlaySlot() != nullptr, !endpoint);
    QCOMPARE(body->pills().first()->config().text, kindPill);
    if (!stepTitle.isEmpty())
        QCOMPARE(static_cast<SetupStep *>(body->setupStep())->titleText()->text(), stepTitle);
    if (endpoint) {
        QCOMPARE(body->urlField()->shownText(), QStringLiteral("https://hooks.example.test/in/") + hook);
        // The header is secret: masked on screen, whole when copied.
        QCOMPARE(body->authField()->config().value, QStringLiteral("Bearer whsec_") + hook);
        QVERIFY(!body->authField()->shownText().contains(QStringLiteral("whsec_") + hook));
    }
    if (curl) {
        QVERIFY(body->curlField()->config().secret);
        QCOMPARE(body->curlField()->config().label, QStringLiteral("curl"));
        // Only the secret is masked: the rest of the command reads as it will run.
        const QString shown = body->curlField()->shownText();
        QVERIFY2(shown.startsWith(QStringLiteral("curl -X POST 'https://hooks.example.test/in/") + hook + "' -H 'Authorization: Bearer "),
                 qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("-H 'Content-Type: application/json' -d ")));
        QVERIFY(!shown.contains(QStringLiteral("whsec_") + hook));
        QVERIFY(body->curlField()->config().value.contains(QStringLiteral("whsec_") + hook));
    }
    QCOMPARE(page.screen()->appBar()->config().title, page.backend.hook(hook).value("name").toString());
    // Nothing starts under the bar.
    const int barBottom = page.screen()->appBar()->mapTo(page.screen(), QPoint(0, page.screen()->appBar()->height())).y();
    QVERIFY(body->mapTo(page.screen(), QPoint(0, 0)).y() >= barBottom);
}

void TestWebhookScreen::headerFollowsTheDataModeFields()
{
    Opened page("hc");
    page.backend.setHook("hc", QJsonObject{{"eventCount", 5}, {"liveEventCount", 1}, {"enabled", false}});
    awaitSync(page.cubit.load());
    QTRY_COMPARE(page.body()->pills().value(1)->config().text, QStringLiteral("off"));
    QVERIFY(!page.body()->pills().value(1)->config().ok);
    // Live data by default: the live count.
    QVERIFY(page.body()->countLine()->text().startsWith(QStringLiteral("1 event · ")));
}

void TestWebhookScreen::memberSeesHeaderAndNoteOnly()
{
    Opened page("hc", false);
    WebhookBody *body = page.body();
    QVERIFY(body);
    QCOMPARE(body->pills().size(), 2);
    QVERIFY(body->memberNote());
    QVERIFY(body->memberNote()->text().startsWith(QStringLiteral("You are a member of this workspace")));
    QVERIFY(!body->enabledSwitch());
    QVERIFY(!body->urlField());
    QVERIFY(!body->sampleButton());
    QVERIFY(body->chips().isEmpty());
    QVERIFY(body->findChildren<LarkButton *>().isEmpty());
}

void TestWebhookScreen::switchesSendTheirField()
{
    Opened page("hc");
    click(page.body()->enabledSwitch());
    QTRY_COMPARE(page.backend.puts("hc").size(), 1);
    QCOMPARE(page.backend.puts("hc").first().json().toObject(), QJsonObject({{"enabled", false}}));
    QTRY_VERIFY(!page.body()->enabledSwitch()->config().value);
    click(page.body()->sandboxSwitch());
    QTRY_COMPARE(page.backend.puts("hc").size(), 2);
    QCOMPARE(page.backend.puts("hc").last().json().toObject(), QJsonObject({{"includeSandbox", true}}));
    // No toast of their own.
    QVERIFY(page.window->toast().isEmpty());
}

void TestWebhookScreen::deletionElsewherePopsThePage()
{
    Opened page("hc");
    QCOMPARE(page.window->nav->depth(), 2);
    page.backend.removeHook("hc");
    awaitSync(page.cubit.load());
    QTRY_COMPARE(page.window->nav->depth(), 1);
    QVERIFY(QCoro::waitFor(*page.pending).isNull());
}

void TestWebhookScreen::standaloneShowsWebhookWhileLoadingAndReplacesTheCaller()
{
    Backend backend;
    backend.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1"), [&backend](const FakeBackend::Request &) {
        FakeBackend::Response r = FakeBackend::Response::json(200, backend.api->detail("w1"));
        r.delayMs = 400;
        return r;
    });
    Window window(backend.service.get());
    // The caller: a page of its own on top of the first one, awaited like the wizard is.
    QWidget *caller = nullptr;
    QCoro::Task<QVariant> callerDone = window.nav->push(Route::page([&caller, &backend] {
        caller = new QWidget;
        WorkspaceServiceScope::provide(caller, backend.service.get());
        return caller;
    }));
    QTRY_VERIFY(caller && caller->isVisible());
    QCoro::Task<QVariant> opened = WebhookScreen::openStandalone(caller, "hr", "w1");
    QTRY_VERIFY(window.top<WebhookScreen>());
    WebhookScreen *screen = window.top<WebhookScreen>();
    QCOMPARE(window.nav->depth(), 2);
    QCOMPARE(screen->appBar()->config().title, QStringLiteral("Webhook"));
    QVERIFY(!screen->body());
    QVERIFY(screen->spinner()->isVisibleTo(screen));
    QTRY_COMPARE(screen->appBar()->config().title, QStringLiteral("RevenueCat · Pebble"));
    QVERIFY(screen->body());
    QVERIFY(!screen->spinner()->isVisibleTo(screen));
    QVERIFY(!callerDone.isReady());
    QPointer<WorkspaceCubit> own = screen->cubit();
    QVERIFY(own);
    window.nav->pop();
    // The caller hears when the screen in its place goes; the page's own holder goes with it.
    QTRY_VERIFY(callerDone.isReady());
    QTRY_VERIFY(own.isNull());
}

void TestWebhookScreen::sampleToasts_data()
{
    QTest::addColumn<QJsonObject>("event");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("type");

    QTest::newRow("one device") << QJsonObject{{"id", "e"}, {"sent", 1}} << "Sample alert sent to 1 device"
                                << int(LarkToastType::success);
    QTest::newRow("three devices") << QJsonObject{{"id", "e"}, {"sent", 3}} << "Sample alert sent to 3 devices"
                                   << int(LarkToastType::success);
    QTest::newRow("skipped") << QJsonObject{{"id", "e"}, {"sent", 0}, {"skipped", "No paired devices"}, {"error", "x"}}
                             << "No paired devices" << int(LarkToastType::warning);
    QTest::newRow("error") << QJsonObject{{"id", "e"}, {"sent", 0}, {"error", "FCM down"}} << "FCM down"
                           << int(LarkToastType::warning);
    QTest::newRow("nothing said") << QJsonObject{{"id", "e"}, {"sent", 0}} << "Not sent" << int(LarkToastType::warning);
}

void TestWebhookScreen::sampleToasts()
{
    QFETCH(QJsonObject, event);
    QFETCH(QString, toast);
    QFETCH(int, type);

    Opened page("hc");
    page.backend.backend.on("POST", FakeWorkspaceApi::route("/workspaces/w1/webhooks/hc/test"),
                            FakeBackend::Response::json(200, QJsonObject{{"event", event}}));
    click(page.body()->sampleButton());
    QTRY_VERIFY(page.body()->isBusy());
    QTRY_COMPARE(page.window->toast(), toast);
    QCOMPARE(int(page.window->toastType()), type);
    QTRY_VERIFY(!page.body()->isBusy());
}

void TestWebhookScreen::rotate_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestWebhookScreen::rotate()
{
    QFETCH(bool, yes);
    Opened page("hc");
    click(page.body()->rotateButton());
    QVERIFY(page.window->answer(yes));
    const QString path = FakeWorkspaceApi::route("/workspaces/w1/webhooks/hc/rotate");
    if (!yes) {
        QTest::qWait(100);
        QVERIFY(page.backend.backend.requests("POST", path).isEmpty());
        return;
    }
    QTRY_COMPARE(page.window->toast(), QStringLiteral("New secret ready"));
    QCOMPARE(page.backend.backend.requests("POST", path).size(), 1);
    QTRY_VERIFY(page.body()->authField()->config().value.startsWith(QStringLiteral("Bearer whsec_rotated_")));
}

void TestWebhookScreen::deleteAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestWebhookScreen::deleteAsks()
{
    QFETCH(bool, yes);
    Opened page("hc");
    click(page.body()->deleteButton());
    QTRY_VERIFY(page.window->dialog());
    QCOMPARE(page.window->dialog()->findChild<LarkText *>()->text().isEmpty(), false);
    QVERIFY(page.window->answer(yes));
    const QString path = FakeWorkspaceApi::route("/workspaces/w1/webhooks/hc");
    if (!yes) {
        QTest::qWait(100);
        QVERIFY(page.backend.backend.requests("DELETE", path).isEmpty());
        QCOMPARE(page.window->nav->depth(), 2);
        return;
    }
    QTRY_COMPARE(page.backend.backend.requests("DELETE", path).size(), 1);
    QTRY_COMPARE(page.window->nav->depth(), 1);
    QVERIFY(page.window->toast().isEmpty());
}

void TestWebhookScreen::copiedCurlKeepsUrlAndHeaderWhole()
{
    Opened page("hc");
    page.backend.setHook("hc", QJsonObject{{"url", "https://hooks.example.test/in/it's here"}, {"secret", "se'cr et"}});
    awaitSync(page.cubit.load());
    QTRY_VERIFY(page.body()->curlField()->config().value.contains(QStringLiteral("se'")));
    page.body()->curlField()->copy();
    const QStringList words = splitCommandLine(QGuiApplication::clipboard()->text());
    QCOMPARE(words.mid(0, 3), (QStringList{"curl", "-X", "POST"}));
    QCOMPARE(words.value(3), QStringLiteral("https://hooks.example.test/in/it's here"));
    QCOMPARE(words.value(4), QStringLiteral("-H"));
    QCOMPARE(words.value(5), QStringLiteral("Authorization: Bearer se'cr et"));
    QCOMPARE(words.value(7), QStringLiteral("Content-Type: application/json"));
    QCOMPARE(QJsonDocument::fromJson(words.value(9).toUtf8()).object().value("title").toString(),
             QStringLiteral("New sale"));
    QCOMPARE(words.size(), 10);
}

void TestWebhookScreen::googlePlayBodyKeepsItsStateAcrossReloads()
{
    Opened page("hg");
    WebhookBody *body = page.body();
    QVERIFY(body->googlePlaySlot());
    QCOMPARE(body->topicField()->text(), QStringLiteral("play-rtdn"));
    QCOMPARE(body->subscriptionField()->text(), QStringLiteral("play-rtdn-larkspan"));
    QVERIFY(body->projectField()->text().isEmpty());
    QVERIFY(body->packageField()->text().isEmpty());
    body->projectField()->setText(QStringLiteral("pebble-prod"));
    // The package learned from the first notification fills the empty field.
    page.backend.setHook("hg", QJsonObject{{"packageName", "com.example.app"}});
    QVERIFY(body->watch()->start());
    page.backend.api->deliverEvent("w1", "hg", QJsonObject{{"externalId", "GPA.1"}});
    awaitSync(page.cubit.load());
    QCOMPARE(page.body(), body);
    QCOMPARE(body->packageField()->text(), QStringLiteral("com.example.app"));
    QCOMPARE(body->projectField()->text(), QStringLiteral("pebble-prod"));
    QVERIFY(body->watch()->hasReceived());
    QCOMPARE(page.window->toast(), QStringLiteral("Google Play is connected"));
    // A name the user typed is never overwritten.
    body->packageField()->setText(QStringLiteral("com.example.typed"));
    page.backend.setHook("hg", QJsonObject{{"packageName", "com.example.other"}});
    awaitSync(page.cubit.load());
    QCOMPARE(body->packageField()->text(), QStringLiteral("com.example.typed"));
}

LARK_TEST_MAIN(TestWebhookScreen)
#include "tst_webhook_screen.moc"
