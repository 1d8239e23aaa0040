// The Google Play section of a webhook's page against the loopback backend, with the fake CLI first
// on PATH: the first-notification watch, the topic path, the package and key saves, Verify and Remove.
#include "support/test_main.h"

#include "core/design/lark_button.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_area.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_toast.h"
#include "core/design/text_editing_controller.h"
#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "presentation/sales_common/copy_field.h"
#include "presentation/workspace/first_event_watch.h"
#include "presentation/workspace/gcloud_setup_panel.h"
#include "presentation/workspace/webhook_play_section.h"
#include "presentation/workspace/webhook_screen.h"
#include "webhook_rig.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>
#include "test_paths.h"

using namespace webhookrig;

namespace {

const QString kPlayFixtures = QStringLiteral(LARKSPAN_TEST_FIXTURES "/gcloud");
const QString kHook = QStringLiteral("/workspaces/w1/webhooks/hg");
const QString kKey = QStringLiteral(R"({"type":"service_account","private_key":"-----BEGIN PRIVATE KEY-----\nMIIEvQ-secret\n"})");

// The Google Play webhook's page opened on a shared, loaded holder.
struct PlayOpened {
    explicit PlayOpened(const QJsonObject &fields = {}) : cubit(backend.service.get(), "w1")
    {
        if (!fields.isEmpty())
            backend.setHook("hg", fields);
        awaitSync(cubit.load());
        window = std::make_unique<Window>(backend.service.get(), QSize(1016, 760), &cubit);
        pending = std::make_unique<QCoro::Task<QVariant>>(WebhookScreen::open(window->home, "hg"));
        const bool shown = QTest::qWaitFor([this] { return section() && screen()->isVisible(); });
        Q_UNUSED(shown);
    }
    WebhookScreen *screen() const { return window ? window->top<WebhookScreen>() : nullptr; }
    WebhookBody *body() const { return screen() ? screen()->body() : nullptr; }
    WebhookPlaySection *section() const
    {
        WebhookBody *b = body();
        return b && b->googlePlaySlot() ? b->googlePlaySlot()->findChild<WebhookPlaySection *>() : nullptr;
    }
    LarkButton *button(const char *name) const { return section()->findChild<LarkButton *>(QLatin1String(name)); }
    QString shown(const char *name) const
    {
        auto *text = section()->findChild<LarkText *>(QLatin1String(name));
        return text && text->isVisibleTo(section()) ? text->text() : QString();
    }
    QList<FakeBackend::Request> puts() const { return backend.puts("hg"); }
    int loads() const { return backend.backend.requests("GET", FakeWorkspaceApi::route("/workspaces/w1")).size(); }

    Backend backend;
    WorkspaceCubit cubit;
    std::unique_ptr<Window> window;
    std::unique_ptr<QCoro::Task<QVariant>> pending;
};

QStringList &logged()
{
    static QStringList lines;
    return lines;
}

void keepLog(QtMsgType, const QMessageLogContext &, const QString &message) { logged() << message; }

}  // namespace

Q_DECLARE_METATYPE(LarkToastType)

class TestWebhookPlaySection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void watchButtonByEventCount_data();
    void watchButtonByEventCount();
    void eventDuringWatchIsReceived();
    void sampleAlertKeepsWatching();
    void deadlineReturnsToTheButtonSilently();
    void panelReadyStartsTheWatch();
    void topicPathFollowsTheFields_data();
    void topicPathFollowsTheFields();
    void emptyPackageSaveSendsEmpty();
    void learnedPackageFillsOnlyAnEmptyField();
    void pastedKeyOutlivesALanguageChange();
    void consoleWithoutABrowserCopiesItsAddress();
    void saveKey_data();
    void saveKey();
    void removeAsksFirst_data();
    void removeAsksFirst();
    void verify_data();
    void verify();

private:
    QTemporaryDir state_;
    QTemporaryDir bin_;
};

void TestWebhookPlaySection::initTestCase()
{
    QVERIFY(state_.isValid());
    QVERIFY(bin_.isValid());
    // Only the fake CLI may be found: its own folder is the whole PATH.
    QVERIFY(QFile::copy(kPlayFixtures + QStringLiteral("/sdk/bin/gcloud"), bin_.filePath(QStringLiteral("gcloud"))));
    qputenv("PATH", bin_.path().toUtf8());
    qputenv("SHELL", (kPlayFixtures + QStringLiteral("/login_shell")).toUtf8());
    qputenv("FAKE_LOGIN_PATH", "");
    qputenv("FAKE_GCLOUD_STATE", state_.path().toUtf8());
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
}

void TestWebhookPlaySection::watchButtonByEventCount_data()
{
    QTest::addColumn<int>("events");
    QTest::addColumn<QString>("label");
    QTest::newRow("none yet") << 0 << QStringLiteral("Watch for it");
    QTest::newRow("one") << 1 << QStringLiteral("Watch for the next one");
    QTest::newRow("many") << 14 << QStringLiteral("Watch for the next one");
}

void TestWebhookPlaySection::watchButtonByEventCount()
{
    QFETCH(int, events);
    QFETCH(QString, label);
    PlayOpened page(QJsonObject{{"eventCount", events}});
    QVERIFY(page.section());
    LarkButton *watch = page.section()->watchButton();
    QVERIFY(watch);
    QCOMPARE(watch->config().label, label);
    QVERIFY(watch->isVisibleTo(page.section()));

    click(watch);
    QTRY_VERIFY(page.body()->watch()->isWatching());
    QTRY_COMPARE(page.shown("playWaiting"), QStringLiteral("Waiting for Google Play…"));
    QVERIFY(!page.section()->watchButton());
    click(page.button("playStopWatching"));
    QTRY_VERIFY(!page.body()->watch()->isWatching());
    QTRY_VERIFY(page.section()->watchButton());
    QCOMPARE(page.section()->watchButton()->config().label, label);
}

void TestWebhookPlaySection::eventDuringWatchIsReceived()
{
    PlayOpened page;
    page.body()->watch()->setTiming(std::chrono::milliseconds(40), std::chrono::minutes(5));
    click(page.section()->watchButton());
    QTRY_VERIFY(page.body()->watch()->isWatching());
    page.backend.api->deliverEvent("w1", "hg", QJsonObject{{"externalId", "GPA.3312-8841"}});
    // The watch's own reloads bring the new count in.
    QTRY_VERIFY(page.body()->watch()->hasReceived());
    QVERIFY(!page.body()->watch()->isWatching());
    QTRY_COMPARE(page.shown("playReceived"), QStringLiteral("Received — Google Play is connected."));
    QCOMPARE(page.window->toast(), QStringLiteral("Google Play is connected"));
    QCOMPARE(page.window->toastType(), LarkToastType::success);
    QVERIFY(!page.section()->watchButton());
}

void TestWebhookPlaySection::sampleAlertKeepsWatching()
{
    PlayOpened page;
    FakeWorkspaceApi *api = page.backend.api.get();
    // The backend counts the screen's sample alert on the webhook like any event.
    page.backend.backend.on("POST", FakeWorkspaceApi::route(kHook + "/test"), [api](const FakeBackend::Request &) {
        const QJsonObject event{{"id", "evt_sample_1"}, {"type", "Purchase"}, {"label", "Purchase"},
                                {"sourceId", "hg"}, {"externalId", "sample-1"}, {"test", true},
                                {"at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
        api->deliverEvent("w1", "hg", event);
        return FakeBackend::Response::json(200, QJsonObject{{"event", event}});
    });
    click(page.section()->watchButton());
    QTRY_VERIFY(page.body()->watch()->isWatching());
    click(page.body()->sampleButton());
    QTRY_VERIFY(!page.body()->isBusy());
    awaitSync(page.cubit.load());
    QCOMPARE(page.body()->webhook().eventCount, 1);
    QVERIFY(page.body()->watch()->isWatching());
    QVERIFY(!page.body()->watch()->hasReceived());
    QVERIFY(page.shown("playReceived").isEmpty());
    QVERIFY(page.window->toast() != QStringLiteral("Google Play is connected"));
    QCOMPARE(page.shown("playWaiting"), QStringLiteral("Waiting for Google Play…"));
}

void TestWebhookPlaySection::deadlineReturnsToTheButtonSilently()
{
    PlayOpened page;
    page.body()->watch()->setTiming(std::chrono::milliseconds(30), std::chrono::milliseconds(200));
    click(page.section()->watchButton());
    QTRY_VERIFY(page.body()->watch()->isWatching());
    QTRY_VERIFY(!page.body()->watch()->isWatching());
    QTRY_VERIFY(page.section()->watchButton());
    QCOMPARE(page.section()->watchButton()->config().label, QStringLiteral("Watch for it"));
    QVERIFY(!page.body()->watch()->hasReceived());
    QVERIFY(page.shown("playReceived").isEmpty());
    QVERIFY(page.window->toast().isEmpty());
}

void TestWebhookPlaySection::panelReadyStartsTheWatch()
{
    PlayOpened page(QJsonObject{{"eventCount", 4}});
    GcloudSetupPanel *panel = page.section()->panel();
    QVERIFY(panel);
    // The panel hands over the webhook's push endpoint and secret, and the page's own fields.
    QCOMPARE(panel->config().endpoint, page.body()->webhook().pubsubUrl);
    QCOMPARE(panel->config().secret, QStringLiteral("whsec_hg"));
    QCOMPARE(panel->config().project, page.body()->projectField());
    QCOMPARE(panel->config().topic, page.body()->topicField());
    QCOMPARE(panel->config().subscription, page.body()->subscriptionField());
    QVERIFY(!panel->config().onProgress);
    QVERIFY(panel->config().onReady);
    QVERIFY(!page.body()->watch()->isWatching());
    panel->config().onReady();
    QVERIFY(page.body()->watch()->isWatching());
    QCOMPARE(page.body()->watch()->baseline(), std::optional<qint64>(4));
    QTRY_COMPARE(page.shown("playWaiting"), QStringLiteral("Waiting for Google Play…"));
}

void TestWebhookPlaySection::topicPathFollowsTheFields_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("path");
    QTest::newRow("blank") << "" << "" << "projects/YOUR_PROJECT_ID/topics/play-rtdn";
    QTest::newRow("spaces only") << "   " << " " << "projects/YOUR_PROJECT_ID/topics/play-rtdn";
    QTest::newRow("project typed") << " pebble-prod " << "" << "projects/pebble-prod/topics/play-rtdn";
    QTest::newRow("both typed") << "pebble-prod" << "rtdn-2" << "projects/pebble-prod/topics/rtdn-2";
}

void TestWebhookPlaySection::topicPathFollowsTheFields()
{
    QFETCH(QString, project);
    QFETCH(QString, topic);
    QFETCH(QString, path);
    PlayOpened page;
    QCOMPARE(page.section()->topicField()->config().value, QStringLiteral("projects/YOUR_PROJECT_ID/topics/play-rtdn"));
    QVERIFY(!page.section()->topicField()->config().secret);
    page.body()->projectField()->setText(project);
    page.body()->topicField()->setText(topic);
    QCOMPARE(page.section()->topicField()->config().value, path);
    // The push address carries the secret: masked.
    QVERIFY(page.section()->pushUrlField()->config().secret);
    QCOMPARE(page.section()->pushUrlField()->config().value, page.body()->webhook().pubsubUrl);
}

void TestWebhookPlaySection::emptyPackageSaveSendsEmpty()
{
    PlayOpened page(QJsonObject{{"packageName", "com.example.old"}});
    QLineEdit *edit = page.section()->packageInput()->lineEdit();
    QCOMPARE(edit->text(), QStringLiteral("com.example.old"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "   ");
    click(page.button("playSavePackage"));
    QTRY_COMPARE(page.puts().size(), 1);
    const QJsonObject sent = page.puts().first().json().toObject();
    QVERIFY(sent.contains("packageName"));
    QCOMPARE(sent.value("packageName").toString(), QString());
    QTRY_COMPARE(page.window->toast(), QStringLiteral("Saved"));
    QCOMPARE(page.window->toastType(), LarkToastType::success);
}

void TestWebhookPlaySection::learnedPackageFillsOnlyAnEmptyField()
{
    // Empty: the name from the first notification fills it.
    {
        PlayOpened page;
        QVERIFY(page.section()->packageInput()->text().isEmpty());
        page.backend.setHook("hg", QJsonObject{{"packageName", "com.example.app"}});
        awaitSync(page.cubit.load());
        QCOMPARE(page.section()->packageInput()->text(), QStringLiteral("com.example.app"));
    }
    // Typed: it stays.
    {
        PlayOpened page;
        QTest::keyClicks(page.section()->packageInput()->lineEdit(), "com.example.mine");
        page.backend.setHook("hg", QJsonObject{{"packageName", "com.example.app"}});
        awaitSync(page.cubit.load());
        QCOMPARE(page.section()->packageInput()->text(), QStringLiteral("com.example.mine"));
        QCOMPARE(page.body()->packageField()->text(), QStringLiteral("com.example.mine"));
    }
}

// Switching the language rebuilds the section: a key pasted but not saved yet is still there, and
// once saved it is gone from the rebuilt field too.
void TestWebhookPlaySection::pastedKeyOutlivesALanguageChange()
{
    PlayOpened page;
    QVERIFY(page.section()->keyInput());
    page.section()->keyInput()->setText(kKey);
    L10nContext::attach(&page.window->root, LocaleController::fromLanguageTag(QStringLiteral("fr")));
    QTRY_VERIFY(page.section() && page.section()->keyInput() && l10n(page.section()).localeName() == QLatin1String("fr"));
    QCOMPARE(page.section()->keyInput()->text(), kKey);
    L10nContext::attach(&page.window->root, LocaleController::fromLanguageTag(QStringLiteral("en")));
    QTRY_VERIFY(page.section() && page.section()->keyInput() && l10n(page.section()).localeName() == QLatin1String("en"));
    QCOMPARE(page.section()->keyInput()->text(), kKey);
}

// No browser takes the Play Console's address (nothing opens links here): the user is told, and the
// address waits on the clipboard.
void TestWebhookPlaySection::consoleWithoutABrowserCopiesItsAddress()
{
    PlayOpened page;
    QGuiApplication::clipboard()->clear();
    click(page.button("playOpenConsole"));
    QTRY_COMPARE(page.window->toast(),
                 QStringLiteral("No browser opened. The address is copied: https://play.google.com/console"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://play.google.com/console"));
}

void TestWebhookPlaySection::saveKey_data()
{
    QTest::addColumn<int>("answer");  // 0 saved by the backend, 1 accepted without taking it, 2 refused
    QTest::addColumn<QString>("toast");
    QTest::newRow("saved") << 0 << "Key saved";
    QTest::newRow("accepted, still none") << 1 << "Key saved";
    QTest::newRow("refused") << 2 << "Not a service account key";
}

void TestWebhookPlaySection::saveKey()
{
    QFETCH(int, answer);
    QFETCH(QString, toast);
    PlayOpened page;
    const QString path = FakeWorkspaceApi::route(kHook);
    Backend *backend = &page.backend;
    if (answer == 1)
        page.backend.backend.on("PUT", path, [backend](const FakeBackend::Request &) {
            return FakeBackend::Response::json(200, QJsonObject{{"webhook", backend->hook("hg")}});
        });
    if (answer == 2)
        page.backend.backend.on("PUT", path, FakeBackend::Response::json(400, QJsonObject{{"error", toast}}));
    QPointer<LarkTextArea> key(page.section()->keyInput());
    QVERIFY(key);
    QVERIFY(key->isVisibleTo(page.section()));

    // An empty field sends nothing.
    click(page.button("playSaveKey"));
    QTest::qWait(50);
    QVERIFY(page.puts().isEmpty());

    key->setText(QStringLiteral("  ") + kKey + QStringLiteral("\n"));
    logged().clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    click(page.button("playSaveKey"));
    const bool sent = QTest::qWaitFor([&page] { return !page.puts().isEmpty(); });
    const bool toasted = QTest::qWaitFor([&page, &toast] { return page.window->toast() == toast; });
    awaitSync(page.cubit.load());
    qInstallMessageHandler(previous);
    QVERIFY(sent);
    QVERIFY(toasted);
    QCOMPARE(page.puts().first().json().toObject().value("playServiceAccount").toString(), kKey);
    for (const QString &line : logged())
        QVERIFY2(!line.contains(QStringLiteral("MIIEvQ-secret")), qPrintable(line));

    switch (answer) {
    case 0:
        QTRY_VERIFY(!key || key->text().isEmpty());
        // The reload brings the account: the key field gives way to the account line.
        QTRY_COMPARE(page.shown("playUsing"), QStringLiteral("Using a service account"));
        QVERIFY(!page.section()->keyInput());
        break;
    case 1:
        QVERIFY(key);
        QCOMPARE(page.section()->keyInput(), key.data());
        QTRY_VERIFY(key->text().isEmpty());
        break;
    case 2:
        QCOMPARE(page.window->toastType(), LarkToastType::error);
        QVERIFY(key);
        QCOMPARE(key->text(), QStringLiteral("  ") + kKey + QStringLiteral("\n"));
        break;
    }
}

void TestWebhookPlaySection::removeAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestWebhookPlaySection::removeAsksFirst()
{
    QFETCH(bool, yes);
    PlayOpened page(QJsonObject{{"playServiceAccount", true}});
    QTRY_COMPARE(page.shown("playUsing"), QStringLiteral("Using a service account"));
    click(page.button("playRemoveKey"));
    QTRY_VERIFY(page.window->dialog());
    QCOMPARE(page.window->dialog()->config().title, QStringLiteral("Remove the service account?"));
    QVERIFY(page.puts().isEmpty());
    QVERIFY(page.window->answer(yes));
    if (!yes) {
        QTest::qWait(100);
        QVERIFY(page.puts().isEmpty());
        QCOMPARE(page.shown("playUsing"), QStringLiteral("Using a service account"));
        return;
    }
    QTRY_COMPARE(page.puts().size(), 1);
    const QJsonObject sent = page.puts().first().json().toObject();
    QVERIFY(sent.contains("playServiceAccount"));
    QCOMPARE(sent.value("playServiceAccount").toString(), QString());
    QTRY_COMPARE(page.window->toast(), QStringLiteral("Removed"));
    // The reload drops the account: the key field is back.
    QTRY_VERIFY(page.section()->keyInput());
}

void TestWebhookPlaySection::verify_data()
{
    QTest::addColumn<int>("answer");  // 0 confirmed, 1 an error text, 2 no connection
    QTest::addColumn<QString>("toast");
    QTest::addColumn<LarkToastType>("type");
    QTest::newRow("confirmed") << 0 << "Service account can read your orders" << LarkToastType::success;
    QTest::newRow("error text") << 1 << "The account cannot view financial data" << LarkToastType::error;
    QTest::newRow("no connection") << 2 << "Could not reach the server. Please try again." << LarkToastType::error;
}

void TestWebhookPlaySection::verify()
{
    QFETCH(int, answer);
    QFETCH(QString, toast);
    QFETCH(LarkToastType, type);
    PlayOpened page(QJsonObject{{"playServiceAccount", true}, {"playServiceAccountEmail", "rtdn@example.iam.gserviceaccount.com"}});
    QTRY_COMPARE(page.shown("playUsing"), QStringLiteral("Using rtdn@example.iam.gserviceaccount.com"));
    const QString path = FakeWorkspaceApi::route(kHook + QStringLiteral("/play-verify"));
    if (answer == 0)
        page.backend.api->setPlayVerify(QJsonObject{{"ok", true}});
    if (answer == 1)
        page.backend.api->setPlayVerify(QJsonObject{{"ok", false}, {"error", toast}});
    if (answer == 2)
        page.backend.backend.on("POST", path, FakeBackend::Response::cut(200, QByteArray("{\"ok\":true}"), 2));
    const int loads = page.loads();
    click(page.button("playVerify"));
    QTRY_COMPARE(page.window->toast(), toast);
    QCOMPARE(page.window->toastType(), type);
    QTRY_VERIFY(!page.body()->isBusy());
    QVERIFY(!page.section()->verifyButton()->config().loading);
    // Verifying reads nothing again.
    QCOMPARE(page.loads(), loads);
}

LARK_TEST_MAIN(TestWebhookPlaySection)
#include "tst_webhook_play_section.moc"
