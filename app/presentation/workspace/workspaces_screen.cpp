/*
 * Draws a page from one state object: the cubit holds the load status and the workspace list, and
 * rebuild() replaces the whole content block with a new one for that status. A cubit state change,
 * a data mode change or a scope change triggers the redraw. Taps start coroutines that open
 * another page or a prompt, wait for it, check that this page still exists and then reload the
 * cubit, whose state change leads back to rebuild(). The cubit works on the service owned here, so
 * the service is obtained before the cubit and destroyed after it.
 */
#include "presentation/workspace/workspaces_screen.h"

#include "core/data_mode_controller.h"
#include "core/debug_logger.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_grouped_section.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_subtitle.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/section_header.h"
#include "core/design/two_tone_heading.h"
#include "core/error_hooks.h"
#include "core/l10n_context.h"
#include "data/services/gcloud/process_host.h"
#include "data/services/workspace_service.h"
#include "presentation/auth/sign_in_screen.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/sales_common/guard.h"
#include "presentation/sales_common/load_failure.h"
#include "presentation/sales_common/prompt_text.h"
#include "presentation/sales_common/time_ago.h"
#include "presentation/workspace/webhook_setup_flow.h"
#include "presentation/workspace/workspace_screen.h"
#include "presentation/sales_common/workspace_service_scope.h"
#include "presentation/workspace/workspaces_cubit.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/pull_to_refresh.h"
#include "toolkit/state_provider.h"
#include "toolkit/view_guard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr qreal kWorkspacesMaxWidth = 760;

// The colour comes as a pointer to a LarkColors member, so a caller names a theme role such as
// danger instead of fixing a colour value.
LarkText *paragraph(const QString &text, QColor LarkColors::*token, const QString &name)
{
    auto *label = new LarkText(LarkTextConfig{.spans = {LarkTextSpan{text, larkTextStyle(14, 400, {}, 1.45), token}}});
    label->setObjectName(name);
    return label;
}

}  // namespace

WorkspacesScreen::WorkspacesScreen(QWidget *parent) : WorkspacesScreen(nullptr, parent) {}

WorkspacesScreen::WorkspacesScreen(std::unique_ptr<WorkspaceService> service, QWidget *parent)
    : View(parent), m_service(std::move(service))
{
    setObjectName(QStringLiteral("workspacesScreen"));
    // Goes through service(), not m_service, so a page constructed without a service gets one
    // here. If that fails the cubit receives null, and the m_service checks that follow keep the
    // constructor from starting a load.
    m_cubit = new WorkspacesCubit(this->service(), this);
    StateProvider::provide(this, m_cubit);
    if (m_service)
        WorkspaceServiceScope::provide(this, m_service.get());

    m_bar = new LarkAppBar(LarkAppBarConfig{.leading = LarkBarButton::back(this)});

    m_scroll = new PageScrollView(false, kWorkspacesMaxWidth);
    m_scroll->setObjectName(QStringLiteral("workspacesScroll"));
    // The refresh callback is kept by the PullToRefresh, so it holds the cubit weakly: once the
    // destructor has deleted it, the QPointer reads null and a late pull does nothing.
    QPointer<WorkspacesCubit> cubit(m_cubit);
    const bool canLoad = m_service != nullptr;
    m_refresh = new PullToRefresh(m_scroll, [cubit, canLoad]() -> QCoro::Task<void> {
        if (cubit && canLoad)
            co_await cubit->load();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LarkScaffold(LarkScaffoldConfig{.body = m_refresh, .topBar = m_bar}));

    connect(m_cubit, &WorkspacesCubit::stateChanged, this, [this] { rebuild(); });
    // A redraw is enough here, with no reload: every Workspace carries both its live and its other
    // last-event time, and subtitle() picks one by the mode.
    connect(&DataModeController::mode(), &ChangeNotifier::changed, this, [this] { rebuild(); });
    if (m_service)
        fireAndForget(m_cubit->load(), QStringLiteral("Workspaces load"));
    else
        m_cubit->seed(WorkspacesState{LoadStatus::error, {}, LoadFailure::unreachable()});
    // QCoro runs a task at once up to its first suspension, so load() may already have changed the
    // state. This call draws the first content whichever status the cubit has by now.
    rebuild();
}

// As a QObject child the cubit would be deleted by the base class destructor, which runs after the
// members are gone. It holds a raw pointer to the service in m_service, so it has to be closed and
// deleted here, while that member still exists.
WorkspacesScreen::~WorkspacesScreen()
{
    m_cubit->close();
    // The pages below have gone with the navigator's routes; the service goes last.
    delete m_cubit;
    m_cubit = nullptr;
}

// Returns null when construction throws; the exception is logged and goes no further. m_service is
// then still empty, so the next call tries again, while after a success the same object is
// returned each time.
WorkspaceService *WorkspacesScreen::service()
{
    if (!m_service) {
        try {
            m_service = std::make_unique<WorkspaceService>();
        } catch (...) {
            DebugLogger::appError(QStringLiteral("Workspaces: no backend"), ErrorHooks::describe(std::current_exception()),
                                  QString());
        }
    }
    return m_service.get();
}

// Without a navigator above the context this completes at once and no page is created, since the
// page is only built by the factory handed to the route.
QCoro::Task<void> WorkspacesScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    std::unique_ptr<Route> route = Route::page([] { return new WorkspacesScreen; }, QStringLiteral("workspaces"));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
}

// Only a count of exactly 1 takes the singular text; 0 and 3 both go through the counted form. The
// time may be absent, and timeAgo() receives it as an empty optional.
QString WorkspacesScreen::subtitle(const AppLocalizations &t, const Workspace &workspace, bool live, const QDateTime &now)
{
    const QString count = workspace.webhookCount == 1 ? t.workspacesWebhookCountOne()
                                                      : t.workspacesWebhookCount(int(workspace.webhookCount));
    const std::optional<QDateTime> last = live ? workspace.liveLastEventAt : workspace.lastEventAt;
    return count + QStringLiteral(" · ") + t.workspacesLastAlert(timeAgo(t, last, now));
}

// m_refresh works as the sign that the page is ready: the constructor creates it after the cubit,
// the bar and the scroll view, so when it is set, everything rebuild() dereferences exists. Keep
// it last if members are added.
void WorkspacesScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // Providing the holder notifies the page itself while it is still being built.
    if (m_refresh)
        rebuild();
}

void WorkspacesScreen::keyPressEvent(QKeyEvent *event)
{
    if (Navigator::popOnEscape(this, event))
        return;
    View::keyPressEvent(event);
}

// Safe to call repeatedly: the texts, colours and state are read afresh each time and no widget in
// the content block is reused. Pointers to widgets inside that block must therefore not be kept
// across calls.
void WorkspacesScreen::rebuild()
{
    const AppLocalizations &t = l10n(this);
    // Edits a copy of the current configuration so that the back button set in the constructor
    // stays in place when the title changes.
    LarkAppBarConfig bar = m_bar->config();
    bar.title = t.workspacesScreenTitle();
    m_bar->setConfig(bar);
    m_refresh->setColors(lark(this).ink, lark(this).canvas);

    // The one place where m_content gets its value, which is why it can be null before the first
    // rebuild and is shown at the end of this method.
    QVBoxLayout *inner = m_scroll->replaceBlock(m_content, QStringLiteral("workspacesContent"));

    auto *heading = new TwoToneHeading(
        TwoToneHeadingConfig{.lead = t.navSalesAlerts(), .strong = t.workspacesHeadingStrong(), .fontSize = 28});
    heading->setObjectName(QStringLiteral("workspacesHeading"));
    inner->addWidget(heading);
    inner->addSpacing(8);
    auto *intro = new LarkSubtitle(LarkSubtitleConfig{.text = t.workspacesIntro()});
    intro->setObjectName(QStringLiteral("workspacesIntro"));
    inner->addWidget(intro);
    inner->addSpacing(20);

    const WorkspacesState &state = m_cubit->state();
    const LoadStatus status = state.status;
    QPointer<WorkspacesCubit> cubit(m_cubit);

    if (status == LoadStatus::loading) {
        inner->addSpacing(32);
        inner->addWidget(new LarkSpinner, 0, Qt::AlignHCenter);
        inner->addSpacing(32);
    } else if (status == LoadStatus::signedOut) {
        auto *box = new QWidget;
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(paragraph(t.workspacesSignedOut(), &LarkColors::inkMuted, QStringLiteral("workspacesSignedOutText")));
        v->addSpacing(14);
        auto *signInButton = new LarkButton(LarkButtonConfig{
            .label = t.workspacesSignInCta(),
            .onTap = [this] { fireAndForget(signIn(), QStringLiteral("Workspaces sign-in")); },
            .leadingIcon = QStringLiteral("login_rounded"),
            .variant = LarkButtonVariant::primary,
            .expand = true});
        signInButton->setObjectName(QStringLiteral("workspacesSignIn"));
        v->addWidget(signInButton);
        auto *card = new LarkCard(LarkCardConfig{.child = box});
        card->setObjectName(QStringLiteral("workspacesSignedOutCard"));
        inner->addWidget(card);
    } else if (status == LoadStatus::error) {
        // A failure without a message of its own falls back to the general text.
        inner->addWidget(paragraph(state.error.value_or(t.somethingWentWrong()), &LarkColors::danger,
                                   QStringLiteral("workspacesError")));
        inner->addSpacing(12);
        auto *retry = new LarkButton(LarkButtonConfig{
            .label = t.paywallRetry(),
            .onTap = [this, cubit] {
                if (cubit && m_service)
                    fireAndForget(cubit->load(), QStringLiteral("Workspaces retry"));
            },
            .variant = LarkButtonVariant::secondary,
            .size = LarkButtonSize::medium,
            .expand = true});
        retry->setObjectName(QStringLiteral("workspacesRetry"));
        inner->addWidget(retry);
    } else {
        // An empty list changes three things below: the setup button becomes the primary one, the
        // list section is left out, and the create button gets its first-workspace label.
        const bool none = state.workspaces.isEmpty();

        auto *guided = new QWidget;
        auto *g = new QVBoxLayout(guided);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(0);
        auto *titleRow = new QHBoxLayout;
        titleRow->setContentsMargins(0, 0, 0, 0);
        titleRow->setSpacing(8);
        titleRow->addWidget(new LarkIcon(QStringLiteral("bolt_rounded"), 20));
        titleRow->addWidget(new LarkText(t.workspacesGuidedSetup(), larkTextStyle(16, 700), &LarkColors::ink), 1);
        g->addLayout(titleRow);
        g->addSpacing(6);
        // The explanation depends on whether this platform can run processes, while the button
        // starts the same flow either way.
        g->addWidget(paragraph(ProcessHost::canRun() ? t.workspacesGuidedDesktop() : t.workspacesGuidedMobile(),
                               &LarkColors::inkMuted, QStringLiteral("workspacesGuidedText")));
        g->addSpacing(12);
        auto *start = new LarkButton(LarkButtonConfig{
            .label = t.workspacesStartSetup(),
            .onTap = [this] { fireAndForget(quickSetup(), QStringLiteral("Quick setup")); },
            .leadingIcon = QStringLiteral("bolt_rounded"),
            .variant = none ? LarkButtonVariant::primary : LarkButtonVariant::secondary,
            .size = LarkButtonSize::medium,
            .expand = true});
        start->setObjectName(QStringLiteral("workspacesStartSetup"));
        g->addWidget(start);
        auto *card = new LarkCard(LarkCardConfig{.child = guided});
        card->setObjectName(QStringLiteral("workspacesGuidedCard"));
        inner->addWidget(card);
        inner->addSpacing(8);

        if (!none) {
            auto *header = new SectionHeader(SectionHeaderConfig{.title = t.workspacesYours()});
            header->setObjectName(QStringLiteral("workspacesYours"));
            inner->addWidget(header);
            const bool live = !DataModeController::isTest();
            QList<QWidget *> rows;
            for (const Workspace &workspace : state.workspaces) {
                // The tap handler copies the id and name because the loop variable refers into the
                // cubit's list, which a later load may replace. The id also makes the object name
                // unique per row: "ws_1" gives "workspace-ws_1".
                auto *row = new LarkListTile(LarkListTileConfig{
                    .title = workspace.name,
                    .leading = new LarkIcon(QStringLiteral("workspaces_rounded"), 22),
                    .subtitle = subtitle(t, workspace, live),
                    .trailing = new LarkIcon(QStringLiteral("chevron_right_rounded"), 20, &LarkColors::inkSubtle),
                    .onTap = [this, id = workspace.id, name = workspace.name] {
                        fireAndForget(openWorkspace(id, name), QStringLiteral("Workspace page"));
                    }});
                row->setObjectName(QStringLiteral("workspace-") + workspace.id);
                rows << row;
            }
            inner->addWidget(new LarkGroupedSection(LarkGroupedSectionConfig{.rows = rows}));
            inner->addSpacing(16);
        }

        auto *create = new LarkButton(LarkButtonConfig{
            .label = none ? t.workspacesCreateEmpty() : t.workspacesNew(),
            .onTap = [this] { fireAndForget(createWorkspace(), QStringLiteral("Create workspace")); },
            .leadingIcon = QStringLiteral("add_rounded"),
            .variant = LarkButtonVariant::secondary,
            .size = LarkButtonSize::medium,
            .expand = true});
        create->setObjectName(QStringLiteral("workspacesCreate"));
        inner->addWidget(create);
    }
    inner->addStretch(1);
    // Shown with the page now, not on the layout's next pass.
    m_content->show();
}

// Reloads whenever the flow ends, without asking for its outcome, so webhooks added before the
// user left it are picked up too.
QCoro::Task<void> WorkspacesScreen::quickSetup()
{
    ViewGuard alive(this);
    co_await WebhookSetupFlow::open(this, std::nullopt, std::nullopt, m_cubit->state().workspaces);
    if (alive && m_service)
        co_await m_cubit->load();
}

// Does not reload the list itself: the new workspace is opened straight away, and openWorkspace()
// reloads when that page closes.
QCoro::Task<void> WorkspacesScreen::createWorkspace()
{
    ViewGuard alive(this);
    const AppLocalizations &t = l10n(this);
    const std::optional<QString> name =
        co_await promptText(this, t.workspacesNew(), t.workspacesNameHint(), t.workspacesCreate());
    // The order of the tests matters: alive comes first because the page may have been destroyed
    // during the prompt, and m_service must not be read then. A dismissed prompt and an empty name
    // both end here without creating anything.
    if (!alive || !name || name->isEmpty() || !m_service)
        co_return;
    const std::optional<Workspace> created = co_await guard(this, m_cubit->create(*name));
    // An empty result means that guard() yielded no workspace, so there is nothing to open.
    if (!alive || !created)
        co_return;
    co_await openWorkspace(created->id, created->name);
}

// Reloads only after a successful sign-in; otherwise the signed-out card stays as it is.
QCoro::Task<void> WorkspacesScreen::signIn()
{
    ViewGuard alive(this);
    const bool signedIn = co_await SignInScreen::open(this);
    if (alive && signedIn && m_service)
        co_await m_cubit->load();
}

// The strings are taken by value so that the coroutine owns them: the row that started it can be
// replaced by a rebuild while the workspace page is open. The reload afterwards brings in changes
// made on that page, such as a different webhook count.
QCoro::Task<void> WorkspacesScreen::openWorkspace(QString id, QString name)
{
    ViewGuard alive(this);
    co_await WorkspaceScreen::open(this, std::move(id), std::move(name));
    if (alive && m_service)
        co_await m_cubit->load();
}
