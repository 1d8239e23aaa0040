// The workspaces page (signed out, empty, with workspaces), a workspace's page (the owner's with
// devices, webhooks and alerts; a viewer's; one without devices) and a Google Play webhook's page,
// from fixtures, in the content pane of a 1280-wide window (1016 x 760) and at 400 x 760.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "data/models/workspace_detail.h"
#include "presentation/workspace/first_event_watch.h"
#include "presentation/workspace/webhook_screen.h"
#include "presentation/workspace/workspace_cubit.h"
#include "presentation/workspace/workspace_screen.h"
#include "presentation/workspace/workspaces_cubit.h"
#include "presentation/workspace/workspaces_screen.h"
#include "toolkit/screen_metrics.h"

#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Pane and compact window sizes for the pages below. The captions repeat these numbers as plain
// text, so a change here has to be made there too.
const QSize kWorkspacesPane(1016, 760);
const QSize kWorkspacesCompact(400, 760);

// Wraps one page in a parentless window of a fixed size. The metrics get that same size before the
// page joins the layout, so they describe this window and not the real screen. addWidget makes the
// window the parent of the page, which is then deleted along with it. The page is the only layout
// item, at index 0, and playPage relies on that when it swaps the widget.
QWidget *workspacesWindow(QSize size, QWidget *page)
{
    auto *w = new QWidget;
    w->setFixedSize(size);
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);
    return w;
}

QWidget *workspacesCaptioned(const QString &caption, QWidget *w) { return galleryColumn({new GalleryCaption(caption), w}); }

// Fixtures count back from the current time, so their age stays the same whenever the gallery
// runs: ago(180) subtracts 10800 seconds, three hours.
QDateTime ago(int minutes) { return QDateTime::currentDateTime().addSecs(-60 * minutes); }

// Sets no event times; a caller that wants a workspace with activity adds them afterwards, as
// workspaces() does for its first one.
Workspace workspacesWorkspace(const QString &id, const QString &name, qint64 webhooks)
{
    Workspace w;
    w.id = id;
    w.name = name;
    w.webhookCount = webhooks;
    return w;
}

// The first workspace has a latest event 12 minutes old and a latest live event three hours old,
// so the two times can be told apart on the page. The second has neither, which covers a workspace
// without events.
QList<Workspace> workspaces()
{
    Workspace a = workspacesWorkspace("w1", "Pocket Budget", 2);
    a.lastEventAt = ago(12);
    a.liveLastEventAt = ago(180);
    return {a, workspacesWorkspace("w2", "Trail Notes", 1)};
}

// Puts the state straight into the page's cubit, so the list shows this fixture.
QWidget *listPage(QSize size, WorkspacesState state)
{
    auto *page = new WorkspacesScreen;
    page->cubit()->seed(std::move(state));
    return workspacesWindow(size, page);
}

// Role and canManage come from the same flag, so the fixture cannot contradict itself. The webhook
// count of 2 matches the two webhooks added below. The Google Play one must stay first with id
// "h1", because playPage edits the first entry and opens its screen by that id.
WorkspaceDetail workspacesDetail(bool owner, bool devices)
{
    WorkspaceDetail d;
    d.workspace = workspacesWorkspace("w1", "Pocket Budget", 2);
    d.role = owner ? QStringLiteral("owner") : QStringLiteral("viewer");
    d.canManage = owner;
    d.fcmConfigured = true;
    // The phone is the ordinary case. The tablet gathers the exceptions: alerts off, marked
    // invalid, and no label or last-seen time.
    if (devices) {
        OwnerDevice phone;
        phone.id = "d1";
        phone.code = "K7Q";
        phone.platform = "android";
        phone.label = "Pixel 8";
        phone.lastSeenAt = ago(25);
        OwnerDevice tablet;
        tablet.id = "d2";
        tablet.code = "M2P";
        tablet.platform = "ios";
        tablet.userAlerts = false;
        tablet.invalid = true;
        d.devices = {phone, tablet};
    }
    WorkspaceWebhook play;
    play.id = "h1";
    play.name = "Google Play";
    play.kind = "googleplay";
    play.packageName = "com.example.pocketbudget";
    play.liveEventCount = 38;
    play.liveLastEventAt = ago(180);
    // The disabled counterpart: no event count or event time is set, unlike the entry above.
    WorkspaceWebhook server;
    server.id = "h2";
    server.name = "Billing server";
    server.enabled = false;
    d.webhooks = {play, server};
    return d;
}

// Builds the list newest first, with one entry per delivery outcome: sent to 2, sent to 2 with 1
// failure, and sent to none with a reason for skipping. Only the first has a body.
QList<AlertEvent> alerts()
{
    QList<AlertEvent> out;
    const QStringList titles{"New sale · Pro yearly", "Renewal · Pro monthly", "Refund · Pro monthly",
                             "Trial started · Pro yearly"};
    for (int i = 0; i < titles.size(); ++i) {
        AlertEvent e;
        e.id = QStringLiteral("e%1").arg(i);
        e.title = titles[i];
        e.body = i == 0 ? QStringLiteral("US$29.99 · Germany") : QString();
        e.sourceName = QStringLiteral("Google Play");
        // Gives ages of 15, 105, 195 and 285 minutes. The sandbox event appended after the loop is
        // 400 minutes old, which keeps the order.
        e.at = ago(15 + 90 * i);
        e.sent = i == 2 ? 0 : 2;
        e.failed = i == 1 ? 1 : 0;
        if (i == 2)
            e.skipped = QStringLiteral("All devices muted");
        out << e;
    }
    AlertEvent sandbox;
    sandbox.id = "e9";
    sandbox.title = "Sandbox purchase";
    sandbox.environment = "SANDBOX";
    sandbox.at = ago(400);
    out << sandbox;
    return out;
}

// The id and name given to the screen repeat those in workspacesDetail, so header and seeded
// detail agree. The flags go in the order owner, devices, events.
QWidget *workspacePage(QSize size, bool owner, bool devices, bool events)
{
    auto *page = new WorkspaceScreen(QStringLiteral("w1"), QStringLiteral("Pocket Budget"), nullptr);
    page->cubit()->seed(WorkspaceState{LoadStatus::ready, workspacesDetail(owner, devices), events ? alerts() : QList<AlertEvent>{},
                                       std::nullopt});
    return workspacesWindow(size, page);
}

// This object is constructed during static initialisation, before main has a QApplication. Widgets
// therefore have to be created inside the lambda and not beside it.
const GalleryRegistration list(QStringLiteral("workspaces"), 1500, [] {
    const WorkspacesState signedOut{LoadStatus::signedOut, {}, QStringLiteral("Sign in first")};
    const WorkspacesState empty{LoadStatus::ready, {}, std::nullopt};
    const WorkspacesState some{LoadStatus::ready, workspaces(), std::nullopt};
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Workspaces page"), true),
         galleryRow({workspacesCaptioned(QStringLiteral("With workspaces, pane 1016 x 760"), listPage(kWorkspacesPane, some)),
                     workspacesCaptioned(QStringLiteral("Signed out, 400 x 760"), listPage(kWorkspacesCompact, signedOut)),
                     workspacesCaptioned(QStringLiteral("No workspaces, 400 x 760"), listPage(kWorkspacesCompact, empty))},
                    32)},
        24);
});

// The viewer differs from the owner only in rights and width. The page without devices is still an
// owner's, and its alert list is empty as well.
const GalleryRegistration one(QStringLiteral("workspace"), 1510, [] {
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Workspace page"), true),
         galleryRow({workspacesCaptioned(QStringLiteral("Owner, pane 1016 x 760"), workspacePage(kWorkspacesPane, true, true, true)),
                     workspacesCaptioned(QStringLiteral("Viewer, 400 x 760"), workspacePage(kWorkspacesCompact, false, true, true)),
                     workspacesCaptioned(QStringLiteral("No devices, 400 x 760"), workspacePage(kWorkspacesCompact, true, false, false))},
                    32)},
        24);
});

}  // namespace

// The webhook page of a Google Play webhook: the watch button, waiting for the first notification
// with a service account, and the manual note where the CLI cannot run (the app sandbox). The cloud
// panel's CLI is the fake one from the test fixtures, never an installed one.
namespace {

// The folder is static so that it outlasts this call: a local QTemporaryDir would delete it on
// return, while pages could still use the path. Every call shares the one folder, which is removed
// at exit.
void workspacesUseFakeCloudCli()
{
    static QTemporaryDir state;
    galleryUseFakeCli(state.path());
}

enum class PlayPage { watchButton, watching, sandboxed };

// The order matters: the fake CLI is in place before the screen exists, the detail is complete
// before it is seeded, and the sandbox variable is set before the screen is constructed.
QWidget *playPage(QSize size, PlayPage kind)
{
    workspacesUseFakeCloudCli();
    WorkspaceDetail d = workspacesDetail(true, true);
    // A reference into d, so the edits below reach the detail passed to seed. It stays valid only
    // while the webhook list is not resized.
    WorkspaceWebhook &play = d.webhooks.first();
    play.secret = QStringLiteral("whsec_gallery_7Qm2");
    play.pubsubUrl = QStringLiteral("https://hooks.example.com/pubsub/h1?token=whsec_gallery_7Qm2");
    // No events yet for the watch button; 12 for the other two kinds.
    play.eventCount = kind == PlayPage::watchButton ? 0 : 12;
    if (kind == PlayPage::watching) {
        play.playServiceAccount = true;
        play.playServiceAccountEmail = QStringLiteral("rtdn-reader@my-play-project.iam.gserviceaccount.com");
    }
    // The cubit wants the window as its parent and the screen wants the cubit, so the window is
    // made first around an empty widget that is replaced later.
    auto *w = workspacesWindow(size, new QWidget);
    auto *cubit = new WorkspaceCubit(nullptr, QStringLiteral("w1"), w);
    cubit->seed(WorkspaceState{LoadStatus::ready, d, {}, std::nullopt});
    const bool sandbox = kind == PlayPage::sandboxed;
    // The variable belongs to the whole process, so it is set for the constructor alone. Left in
    // place, it would also reach pages built afterwards.
    if (sandbox)
        qputenv("APP_SANDBOX_CONTAINER_ID", "gallery");
    auto *screen = new WebhookScreen(QStringLiteral("h1"), cubit);
    if (sandbox)
        qunsetenv("APP_SANDBOX_CONTAINER_ID");
    // Deleting the placeholder also takes its item out of the layout, so the screen becomes the
    // sole item and fills the window.
    delete w->layout()->itemAt(0)->widget();
    w->layout()->addWidget(screen);
    if (kind == PlayPage::watching && screen->body()) {
        // No reload may run here: the picture shows the wait itself.
        screen->body()->watch()->setTiming(std::chrono::hours(1), std::chrono::hours(2));
        // Starts from the seeded count, 12, so the watch and the page agree on the number of
        // events.
        screen->body()->watch()->start(play.eventCount);
    }
    return w;
}

const GalleryRegistration googlePlay(QStringLiteral("webhook-google-play"), 1520, [] {
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Google Play webhook page"), true),
         galleryRow({workspacesCaptioned(QStringLiteral("Watch button, pane 1016 x 760"), playPage(kWorkspacesPane, PlayPage::watchButton)),
                     workspacesCaptioned(QStringLiteral("Waiting, with a service account, 400 x 760"),
                               playPage(kWorkspacesCompact, PlayPage::watching)),
                     workspacesCaptioned(QStringLiteral("CLI cannot run here, 400 x 760"), playPage(kWorkspacesCompact, PlayPage::sandboxed))},
                    32)},
        24);
});

}  // namespace
