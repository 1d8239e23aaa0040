// The webhook screen (custom, RevenueCat, a member's view) and the webhook setup wizard: every stage in
// the content pane of a 1280-wide window (1016, beside the sidebar) and at 400 wide, the custom
// source's own pages, and the steps-and-checklist sheet. Fixtures only: made-up apps, no backend.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/text_editing_controller.h"
#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "data/services/gcloud/gcloud_console.h"
#include "presentation/workspace/webhook_screen.h"
#include "presentation/workspace/webhook_setup_flow.h"
#include "presentation/workspace/wizard_steps_panel.h"
#include "presentation/workspace/workspace_cubit.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"

#include <algorithm>

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds the webhook screens and the setup wizard from fixtures, each inside a host of fixed size
// with its own metrics and language. The screens get their data from a seeded cubit, while the
// wizard is moved to a stage by handing it a preview of the progress made so far. The lists of
// stages feed both the wide and the compact section, and some callers pick a stage by its
// position, so the order of those lists matters. The last section opens the steps sheet over a
// wizard page.
const QSize kWebhookSetupPane(1016, 760);
const QSize kWebhookSetupCompact(400, 760);

// Hosts a page as if it had a window to itself. An empty language attaches no locale, and Arabic
// also turns the layout from right to left, which child widgets take over from the host.
QWidget *webhookSetupWindow(QSize size, QWidget *page, const QString &language = {})
{
    auto *w = new QWidget;
    w->setFixedSize(size);
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    if (!language.isEmpty()) {
        L10nContext::attach(w, LocaleController::fromLanguageTag(language));
        if (language == QLatin1String("ar"))
            w->setLayoutDirection(Qt::RightToLeft);
    }
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);
    return w;
}

QWidget *webhookSetupCaptioned(const QString &caption, QWidget *w) { return galleryColumn({new GalleryCaption(caption), w}, 8); }

// Makes a webhook whose addresses follow from its id. The secret has to be set before the second
// address, which includes it, and a package name is given to the googleplay kind alone.
WorkspaceWebhook hook(const QString &id, const QString &kind, const QString &name)
{
    WorkspaceWebhook h;
    h.id = id;
    h.kind = kind;
    h.name = name;
    h.secret = QStringLiteral("whsec_7Qm2Lx9PzR4tVb");
    h.url = QStringLiteral("https://api.larkspan.app/hooks/in/") + id;
    h.pubsubUrl = QStringLiteral("https://api.larkspan.app/hooks/play/") + id + QStringLiteral("?secret=") + h.secret;
    h.packageName = kind == QLatin1String("googleplay") ? QStringLiteral("com.example.app") : QString();
    // The live count is lower than the total, so the two can be told apart on screen, while both
    // times are the same moment three hours ago.
    h.eventCount = 14;
    h.liveEventCount = 12;
    h.lastEventAt = QDateTime::currentDateTime().addSecs(-3 * 3600);
    h.liveLastEventAt = h.lastEventAt;
    return h;
}

// Makes a loaded workspace with a custom and a RevenueCat webhook. The role and the permission
// both come from the one argument, so they cannot disagree: true gives an owner, false a member
// who may not manage.
WorkspaceState state(bool canManage)
{
    WorkspaceDetail d;
    d.workspace = Workspace{QStringLiteral("ws_pebble"), QStringLiteral("Pebble Apps"), 2, {}, {}};
    d.role = canManage ? QStringLiteral("owner") : QStringLiteral("member");
    d.canManage = canManage;
    WorkspaceWebhook custom = hook(QStringLiteral("wh_custom"), QStringLiteral("custom"),
                                   QStringLiteral("Custom JSON · Tidewell Notes"));
    WorkspaceWebhook rc = hook(QStringLiteral("wh_rc"), QStringLiteral("revenuecat"),
                               QStringLiteral("RevenueCat · Tidewell Notes"));
    // Three of the six event types listed below are picked, so the screen has both chosen and
    // unchosen ones to show.
    rc.events = {QStringLiteral("INITIAL_PURCHASE"), QStringLiteral("RENEWAL"), QStringLiteral("CANCELLATION")};
    rc.includeSandbox = true;
    d.webhooks = {custom, rc};
    d.revenueCatEvents = {{QStringLiteral("INITIAL_PURCHASE"), QStringLiteral("Purchase")},
                          {QStringLiteral("RENEWAL"), QStringLiteral("Renewal")},
                          {QStringLiteral("CANCELLATION"), QStringLiteral("Cancellation")},
                          {QStringLiteral("BILLING_ISSUE"), QStringLiteral("Billing issue")},
                          {QStringLiteral("EXPIRATION"), QStringLiteral("Expiration")},
                          {QStringLiteral("PRODUCT_CHANGE"), QStringLiteral("Product change")}};
    return WorkspaceState{LoadStatus::ready, d, {}, std::nullopt};
}

const GalleryRegistration webhookScreens(QStringLiteral("webhook-screen"), 74, [] {
    // The screen takes its holder at construction: build each with the seeded one.
    auto make = [](QSize size, const QString &id, bool canManage, const QString &language = {}) {
        // The null first argument leaves the cubit without a backend, so what the page shows comes
        // from the seed, which is set before the page is built.
        auto *cubit = new WorkspaceCubit(nullptr, QStringLiteral("ws_pebble"));
        cubit->seed(state(canManage));
        auto *page = new WebhookScreen(id, cubit);
        // The cubit has to exist before the page, so it can be given its parent only now; from
        // here on Qt deletes it together with the page.
        cubit->setParent(page);
        return webhookSetupWindow(size, page, language);
    };
    return galleryColumn({new GalleryCaption(QStringLiteral("Webhook screen"), true),
                          galleryRow({webhookSetupCaptioned(QStringLiteral("Custom JSON, content pane"),
                                                make(kWebhookSetupPane, QStringLiteral("wh_custom"), true)),
                                      webhookSetupCaptioned(QStringLiteral("RevenueCat, 400 wide"),
                                                make(kWebhookSetupCompact, QStringLiteral("wh_rc"), true)),
                                      webhookSetupCaptioned(QStringLiteral("A member, 400 wide"),
                                                make(kWebhookSetupCompact, QStringLiteral("wh_custom"), false)),
                                      webhookSetupCaptioned(QStringLiteral("Custom JSON, Arabic"),
                                                make(kWebhookSetupCompact, QStringLiteral("wh_custom"), true, QStringLiteral("ar")))},
                                     24)},
                         14);
});

// One wizard sample: its caption, the stage to show and the progress behind it. With fromList set,
// the wizard starts from a list of workspaces, otherwise from one that is already chosen.
struct Stage {
    QString caption;
    WizardStage stage;
    WebhookSetupFlow::Preview preview;
    bool fromList = false;
};

// Lists the Google Play stages in wizard order. Other code takes the entries at 2, 3 and 4 by
// index for the app, cloud and console stages, so a new entry ahead of them shifts what those
// callers show.
QList<Stage> playStages()
{
    const WorkspaceWebhook play = hook(QStringLiteral("wh_play"), QStringLiteral("googleplay"),
                                       QStringLiteral("Google Play · Tidewell Notes"));
    WebhookSetupFlow::Preview made{play, QStringLiteral("googleplay"), QStringLiteral("Tidewell Notes")};
    // Each preview is copied from an earlier one, so progress adds up: the finished state below
    // keeps the cloud and console flags of the test state and changes only the watching and
    // received flags.
    WebhookSetupFlow::Preview cloud = made;
    cloud.finishedSteps = {QStringLiteral("api"), QStringLiteral("topic")};
    WebhookSetupFlow::Preview test = made;
    test.cloudDone = true;
    test.consoleDone = true;
    test.watching = true;
    WebhookSetupFlow::Preview done = test;
    done.watching = false;
    done.received = true;
    return {{QStringLiteral("Sales source"), WizardStage::source, {}, true},
            {QStringLiteral("Workspace"), WizardStage::workspace, {}, true},
            {QStringLiteral("App & webhook"), WizardStage::app, {}, false},
            {QStringLiteral("Google Cloud Pub/Sub, two steps passed"), WizardStage::cloud, cloud, false},
            {QStringLiteral("Play Console"), WizardStage::console, made, false},
            {QStringLiteral("Test event, watching"), WizardStage::test, test, false},
            {QStringLiteral("Done, received"), WizardStage::done, done, false}};
}

// Lists the stages that differ for a custom source. The last one uses the plain preview with
// nothing received, which is the case of a setup finished before any event came in.
QList<Stage> customStages()
{
    const WorkspaceWebhook custom = hook(QStringLiteral("wh_custom"), QStringLiteral("custom"),
                                         QStringLiteral("Custom JSON · Tidewell Notes"));
    WebhookSetupFlow::Preview made{custom, QStringLiteral("custom"), QStringLiteral("Tidewell Notes")};
    WebhookSetupFlow::Preview timedOut = made;
    timedOut.timedOut = true;
    return {{QStringLiteral("Custom: connect your server"), WizardStage::connect, made, false},
            {QStringLiteral("Custom: test event, timed out"), WizardStage::test, timedOut, false},
            {QStringLiteral("Custom: done, finished later"), WizardStage::done, made, false}};
}

QList<Workspace> fixtureWorkspaces()
{
    return {Workspace{QStringLiteral("ws_pebble"), QStringLiteral("Pebble Apps"), 2, {}, {}},
            Workspace{QStringLiteral("ws_side"), QStringLiteral("Side Projects"), 1, {}, {}}};
}

// The cloud step's panel looks for the CLI on PATH: the fixtures' fake one, signed out, never an
// installed one, whichever section ran first.
void webhookSetupUseFakeCloudCli()
{
    // Being static, the directory is created on the first call and kept until the program exits,
    // so its path stays valid for panels that use it after this function returns.
    static QTemporaryDir state;
    galleryUseFakeCli(state.path());
}

// Builds a captioned wizard at the given stage. The source stage is what a new flow is left at, so
// it needs no further call; the others are reached through the fields or a preview.
QWidget *wizard(QSize size, const Stage &s, const QString &language = {})
{
    // This has to come before the flow is created, so that a panel looking for the CLI finds the
    // fake one.
    webhookSetupUseFakeCloudCli();
    auto *flow = s.fromList ? new WebhookSetupFlow(fixtureWorkspaces())
                            : new WebhookSetupFlow({}, QStringLiteral("ws_pebble"), QStringLiteral("Pebble Apps"));
    QWidget *host = webhookSetupWindow(size, flow, language);
    // With no webhook in the preview, the app stage is filled in through its own fields and
    // next(), as a user would do it.
    if (s.stage == WizardStage::app && !s.preview.webhook) {
        flow->appNameField()->setText(QStringLiteral("Tidewell Notes"));
        flow->packageField()->setText(QStringLiteral("com.example.app"));
        flow->next();
    } else if (s.stage != WizardStage::source) {
        flow->showPreview(s.stage, s.preview);
    }
    // Taken once the CLI is found, not while the panel still looks for it.
    galleryWaitFor(host, [host] {
        const QList<GcloudConsole *> consoles = host->findChildren<GcloudConsole *>();
        // An empty list counts as true for all_of, so a stage without a console is not held back.
        // With consoles present, each one must have stopped looking and have its information.
        return std::all_of(consoles.begin(), consoles.end(),
                           [](const GcloudConsole *c) { return !c->detecting() && c->info().has_value(); });
    });
    return webhookSetupCaptioned(s.caption, host);
}

// Splits the cells into rows of the given number of columns, and mid() returns just what is left
// at the end: 11 cells in 4 columns make rows of 4, 4 and 3.
QWidget *webhookSetupGrid(const QList<QWidget *> &cells, int columns)
{
    QList<QWidget *> rows;
    for (int i = 0; i < cells.size(); i += columns)
        rows << galleryRow(cells.mid(i, columns), 24);
    return galleryColumn(rows, 24);
}

const GalleryRegistration wizardWide(QStringLiteral("webhook-wizard-wide"), 75, [] {
    QList<QWidget *> cells;
    for (const Stage &s : playStages())
        cells << wizard(kWebhookSetupPane, s);
    for (const Stage &s : customStages())
        cells << wizard(kWebhookSetupPane, s);
    // An app name too long for the steps column: its detail stops at two lines with an ellipsis.
    Stage longName = playStages()[4];
    // The copy is the Play Console stage at index 4. Only its caption and app name change, so the
    // webhook keeps its usual short name.
    longName.caption = QStringLiteral("Play Console, a long app name");
    longName.preview.appName = QStringLiteral("Tidewell Notes for the whole family, their friends and every one of their neighbours");
    cells << wizard(kWebhookSetupPane, longName);
    return galleryColumn({new GalleryCaption(QStringLiteral("Webhook setup wizard, content pane"), true), webhookSetupGrid(cells, 2)},
                         14);
});

const GalleryRegistration wizardCompact(QStringLiteral("webhook-wizard-compact"), 76, [] {
    QList<QWidget *> cells;
    for (const Stage &s : playStages())
        cells << wizard(kWebhookSetupCompact, s);
    for (const Stage &s : customStages())
        cells << wizard(kWebhookSetupCompact, s);
    // Index 2 is the app stage, the one with text typed into its fields, shown here from right to
    // left.
    cells << wizard(kWebhookSetupCompact, playStages()[2], QStringLiteral("ar"));
    return galleryColumn({new GalleryCaption(QStringLiteral("Webhook setup wizard, 400 wide"), true), webhookSetupGrid(cells, 4)},
                         14);
});

const GalleryRegistration wizardSheet(QStringLiteral("webhook-wizard-sheet"), 77, [] {
    auto *nav = new Navigator;
    QWidget *host = webhookSetupWindow(kWebhookSetupCompact, nav);
    WebhookSetupFlow *flow = nullptr;
    // The builder stores the flow through a reference to a local, so push must have run it by the
    // time showPreview is called below.
    QCoro::Task<QVariant> first = nav->push(Route::page([&flow] {
        flow = new WebhookSetupFlow({}, QStringLiteral("ws_pebble"), QStringLiteral("Pebble Apps"));
        return flow;
    }));
    Q_UNUSED(first);
    // Index 3 is the cloud stage with two steps finished, so the sheet has both passed and open
    // steps to list.
    Stage cloud = playStages()[3];
    flow->showPreview(cloud.stage, cloud.preview);
    // The timer fires after this lambda has returned, when the flow may already be gone. The
    // guarded pointer turns null in that case, and with the navigator as its context the call is
    // dropped if that is deleted first.
    QPointer<WebhookSetupFlow> shown(flow);
    // Opened once the page is on screen, so the sheet measures the real window.
    QTimer::singleShot(0, nav, [shown] {
        if (shown)
            shown->showStepsSheet();
    });
    return galleryColumn({new GalleryCaption(QStringLiteral("Steps and checklist sheet"), true), host}, 14);
});

}  // namespace
