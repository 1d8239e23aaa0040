/*
 * Runs the wizard as a small state machine in which the stage, the furthest stage reached, the
 * chosen kind and the finished steps decide what is shown. go() moves along the list from
 * stages(), showStage() builds the page and hands it to StageSwitcher, and refresh() brings the
 * header, steps panel, page and buttons in line with the state. create() makes the webhook, and a
 * workspace first if none is chosen; a WorkspaceCubit then loads that workspace and a
 * FirstEventWatch waits on it. go() starts the watch on entering the test stage and stops it on
 * leaving. The asynchronous steps can outlast the widget, so they check a guard before touching
 * members again.
 */
#include "presentation/workspace/webhook_setup_flow.h"

#include "core/design/lark_button.h"
#include "core/design/lark_colors.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_skip_button.h"
#include "core/design/lark_step_header.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/design/text_editing_controller.h"
#include "core/design/thin_scroll_bar.h"
#include "core/l10n_context.h"
#include "data/services/workspace_service.h"
#include "presentation/workspace/first_event_watch.h"
#include "presentation/sales_common/guard.h"
#include "presentation/workspace/webhook_screen.h"
#include "presentation/workspace/wizard_steps_panel.h"
#include "presentation/workspace/workspace_cubit.h"
#include "presentation/sales_common/workspace_service_scope.h"
#include "toolkit/animation_controller.h"
#include "toolkit/curve.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/view_guard.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>


namespace {

// Shows one page at a time; a new page fades in sliding from 12 % of the width on the side it comes
// from while the old one, as a picture, fades out towards the other side.
class StageSwitcher : public QWidget {
public:
    explicit StageSwitcher(QWidget *parent) : QWidget(parent), m_anim(new AnimationController(WebhookSetupFlow::kSwitch, this))
    {
        connect(m_anim, &AnimationController::valueChanged, this, [this](double) { place(); });
        // The end of the run drops the old picture and the opacity effect, so both exist just for
        // the length of a transition.
        connect(m_anim, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
            if (status == AnimationStatus::Completed)
                settle();
        });
    }

    QWidget *current() const { return m_current; }

    // Takes over the page by reparenting it and disposes of the previous one. A null m_outgoing
    // stands for "no transition", both here and in place() and paintEvent().
    void showPage(QWidget *page, bool forward, bool animate)
    {
        m_outgoing = QPixmap();
        if (m_current) {
            // The picture has to be taken before the old page is hidden. If nothing was visible
            // there is none, and the new page appears at once even when animate is set.
            if (animate && isVisible() && m_current->isVisible())
                m_outgoing = m_current->grab();
            m_current->hide();
            // Deletion is deferred so that a handler of the old page that led here can still
            // return into it.
            m_current->deleteLater();
        }
        m_current = page;
        m_forward = forward;
        page->setParent(this);
        page->setGeometry(rect());
        page->show();
        if (!animate || m_outgoing.isNull()) {
            // At 1.0 place() works out no offset and full opacity; settle() then clears whatever
            // an interrupted transition left behind.
            m_anim->setValue(1.0);
            settle();
            return;
        }
        // The page owns the effect once it is set, which is why the switcher holds it in a
        // QPointer.
        m_effect = new QGraphicsOpacityEffect(page);
        page->setGraphicsEffect(m_effect);
        m_anim->forward(0.0);
        // Puts the page at its starting offset right away instead of leaving it at rest until the
        // first tick.
        place();
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    void paintEvent(QPaintEvent *) override
    {
        if (m_outgoing.isNull())
            return;
        // The picture leaves on an ease-in curve, while the new page arrives on an ease-out one.
        // With a width of 500 going forward, an eased value of 0.5 draws it at x = -30 and half
        // transparent.
        const double t = Curves::easeInCubic(m_anim->value());
        QPainter p(this);
        p.setOpacity(1.0 - t);
        const double dir = m_forward ? -1.0 : 1.0;
        p.drawPixmap(QPointF(dir * 0.12 * width() * t, 0), m_outgoing);
    }

private:
    void place()
    {
        if (!m_current)
            return;
        const double t = Curves::easeOutCubic(m_anim->value());
        const double dir = m_forward ? 1.0 : -1.0;
        // With a width of 500 going forward the page starts 60 pixels to the right, stands at 30
        // when the eased value is 0.5 and ends at 0. Without a picture it stays at 0, whatever the
        // animation's value.
        const int dx = m_outgoing.isNull() ? 0 : int(dir * 0.12 * width() * (1.0 - t));
        m_current->setGeometry(rect().translated(dx, 0));
        if (m_effect)
            m_effect->setOpacity(t);
        update();
    }
    void settle()
    {
        // Cleared before place() runs, so the page lands exactly on the switcher's rectangle.
        m_outgoing = QPixmap();
        if (m_current && m_effect) {
            // Setting a null effect makes Qt delete the one the page owned.
            m_current->setGraphicsEffect(nullptr);
            m_effect = nullptr;
        }
        place();
    }

    QPointer<QWidget> m_current;
    QPointer<QGraphicsOpacityEffect> m_effect;
    QPixmap m_outgoing;
    AnimationController *m_anim;
    bool m_forward = true;
};

// The side column: the fill colour with the line colour along its leading edge.
class SideColumn : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const LarkColors c = lark(this);
        QPainter p(this);
        p.fillRect(rect(), c.fill);
        // The leading edge is the right one in right-to-left layouts: x = 339 for a column 340
        // wide.
        const int x = layoutDirection() == Qt::RightToLeft ? width() - 1 : 0;
        p.fillRect(QRect(x, 0, 1, height()), c.line);
    }
};

}  // namespace

WebhookSetupFlow::WebhookSetupFlow(QList<Workspace> workspaces, std::optional<QString> workspaceId,
                                   std::optional<QString> workspaceName, QWidget *parent)
    : View(parent), m_workspaces(std::move(workspaces)), m_givenId(std::move(workspaceId)),
      m_givenName(std::move(workspaceName)), m_watchInterval(FirstEventWatch::kInterval),
      m_watchLimit(FirstEventWatch::kLimit)
{
    setObjectName(QStringLiteral("webhookSetupFlow"));
    setFocusPolicy(Qt::StrongFocus);
    // A given workspace wins over the list, whose first entry is the default. With neither, the id
    // stays empty, which makes createBoth() create a workspace under the typed name.
    if (m_givenId)
        m_workspaceId = m_givenId;
    else if (!m_workspaces.isEmpty())
        m_workspaceId = m_workspaces.first().id;
    m_workspaceName = new TextEditingController(QString(), this);
    m_appName = new TextEditingController(QString(), this);
    m_package = new TextEditingController(QString(), this);
    m_project = new TextEditingController(QString(), this);
    m_topic = new TextEditingController(QStringLiteral("play-rtdn"), this);
    m_subscription = new TextEditingController(QStringLiteral("play-rtdn-larkspan"), this);
    // Set before the fields are connected below: a text change here would otherwise call refresh()
    // while the frame's widgets do not exist yet. event() may replace this name once the wizard
    // has joined its page.
    m_workspaceName->setText(l10n(this).setupDefaultWorkspaceName());
    for (TextEditingController *field : {m_workspaceName, m_appName, m_package, m_project, m_topic})
        connect(field, &TextEditingController::textChanged, this, &WebhookSetupFlow::refresh);

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *mainArea = new QWidget(this);
    auto *mainRow = new QHBoxLayout(mainArea);
    mainRow->setContentsMargins(0, 0, 0, 0);
    mainRow->setSpacing(0);
    m_main = new QWidget(mainArea);
    m_main->setObjectName(QStringLiteral("wizardColumn"));
    m_main->setMaximumWidth(kColumn);
    // The stretch of 1000 against 1 gives the column nearly all the width until it reaches its
    // maximum of kColumn; from then on the two spacers share the rest and keep it centred.
    mainRow->addStretch(1);
    mainRow->addWidget(m_main, 1000);
    mainRow->addStretch(1);
    root->addWidget(mainArea, 1);

    auto *column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(16, 8, 24, 0);
    headerRow->setSpacing(8);
    m_header = new LarkStepHeader(LarkStepHeaderConfig{0, [this] { back(); }}, m_main);
    m_checklist = new LarkIconButton(LarkIconButtonConfig{QStringLiteral("checklist"), [this] { showStepsSheet(); },
                                                          QString(), 22, &LarkColors::ink, 40},
                                     m_main);
    headerRow->addWidget(m_header, 1);
    headerRow->addWidget(m_checklist);
    column->addLayout(headerRow);
    m_stepBox = new QWidget(m_main);
    auto *stepRow = new QHBoxLayout(m_stepBox);
    stepRow->setContentsMargins(24, 6, 24, 0);
    m_stepLine = new LarkText(QString(), larkTextStyle(13, 600), &LarkColors::inkMuted, m_stepBox);
    stepRow->addWidget(m_stepLine);
    column->addWidget(m_stepBox);
    m_switcher = new StageSwitcher(m_main);
    column->addWidget(m_switcher, 1);
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(24, 8, 24, 16);
    buttons->setSpacing(4);
    m_primary = new LarkPrimaryButton({}, m_main);
    m_secondary = new LarkSkipButton({}, m_main);
    buttons->addWidget(m_primary);
    buttons->addWidget(m_secondary);
    column->addLayout(buttons);

    m_side = new SideColumn(this);
    m_side->setObjectName(QStringLiteral("wizardSideColumn"));
    m_side->setFixedWidth(kSide);
    auto *sideLayout = new QVBoxLayout(m_side);
    // One pixel stays free for the line that SideColumn paints at x = 0.
    sideLayout->setContentsMargins(1, 0, 0, 0);
    m_sideScroll = new QScrollArea(m_side);
    m_sideScroll->setFrameShape(QFrame::NoFrame);
    m_sideScroll->setWidgetResizable(true);
    m_sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sideScroll->viewport()->setAutoFillBackground(false);
    m_sideScroll->setAutoFillBackground(false);
    ThinScrollBar::install(m_sideScroll);
    auto *sideHolder = new QWidget;
    sideHolder->setAutoFillBackground(false);
    auto *sideColumn = new QVBoxLayout(sideHolder);
    sideColumn->setContentsMargins(24, 28, 24, 24);
    // progress() reads the text controllers, so they have to be created before the panel.
    m_panel = new WizardStepsPanel(WizardStepsPanelConfig{progress(), [this](WizardStage s) { go(s); }}, sideHolder);
    sideColumn->addWidget(m_panel);
    m_sideScroll->setWidget(sideHolder);
    // Turned off a second time because QScrollArea::setWidget() switches the background fill on,
    // which would cover the column's own colour.
    sideHolder->setAutoFillBackground(false);
    sideLayout->addWidget(m_sideScroll);
    root->addWidget(m_side);

    // Comes last because it runs refresh(), which touches every widget of the frame.
    showStage(false);
}

// Signals are disconnected before stop() and close(), so neither can call back into a wizard that
// is being destroyed. The watch is stopped before the cubit it was built on is closed.
WebhookSetupFlow::~WebhookSetupFlow()
{
    if (m_watch) {
        m_watch->disconnect(this);
        m_watch->stop();
    }
    if (m_cubit) {
        m_cubit->disconnect(this);
        m_cubit->close();
    }
}

QCoro::Task<QVariant> WebhookSetupFlow::open(QWidget *context, std::optional<QString> workspaceId,
                                             std::optional<QString> workspaceName, QList<Workspace> workspaces)
{
    // Navigator and service are looked up before the coroutine suspends; context is not used
    // afterwards and may go away while the wizard is open.
    Navigator *nav = Navigator::of(context);
    WorkspaceService *service = WorkspaceServiceScope::of(context);
    if (!nav)
        co_return QVariant();
    // Shared by the builder, which fills it in, and the back handler, which reads it. The inner
    // QPointer turns null when the wizard is destroyed, so a late back request does nothing.
    auto flow = std::make_shared<QPointer<WebhookSetupFlow>>();
    std::unique_ptr<Route> route = Route::page(
        [flow, service, workspaceId, workspaceName, workspaces] {
            auto *w = new WebhookSetupFlow(workspaces, workspaceId, workspaceName);
            // create() looks the service up from the wizard itself, so it has to be provided
            // there.
            if (service)
                WorkspaceServiceScope::provide(w, service);
            *flow = w;
            return w;
        },
        QStringLiteral("webhook_setup"));
    // A back request steps back instead; the wizard closes itself when there is nowhere to go.
    route->setWillPop([flow] {
        if (*flow)
            (*flow)->back();
        return false;
    });
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_return co_await std::move(pushing);
}

// Needs at least two segments, each starting with a letter: "com.example" passes, "app" has no dot
// and "com.1app" has a segment starting with a digit. Callers trim the text first.
bool WebhookSetupFlow::validPackage(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z][a-zA-Z0-9_]*(\\.[a-zA-Z][a-zA-Z0-9_]*)+$"));
    return pattern.match(text).hasMatch();
}

// Worked out on every call, since the list depends on the kind and on whether a workspace was
// given. A position in it is therefore good just for the moment; the code keeps stages and looks
// their index up again.
QList<WizardStage> WebhookSetupFlow::stages() const { return wizardStages(m_givenId.has_value(), m_kind); }

// A snapshot by value: the side panel and the steps sheet show the state as it was when this was
// called, and refresh() hands the panel a new one.
WizardProgress WebhookSetupFlow::progress() const
{
    WizardProgress p;
    p.workspaceGiven = m_givenId.has_value();
    p.kind = m_kind;
    p.current = m_stage;
    p.furthest = m_furthest;
    p.workspaceLabel = workspaceLabel();
    p.appName = m_appName->text().trimmed();
    p.webhookExists = m_webhook.has_value();
    p.creating = m_creating;
    p.cloudDone = m_cloudDone;
    p.finishedSteps = m_finishedSteps;
    p.consoleDone = m_consoleDone;
    p.watching = isWatching();
    p.received = m_received;
    return p;
}

WorkspaceCubit *WebhookSetupFlow::ownCubit() const { return m_cubit.data(); }

bool WebhookSetupFlow::isWide() const { return ScreenMetrics::of(this).size.width() >= kWide; }
// There is no watch before the webhook exists, and until then this and isWatching() answer false.
bool WebhookSetupFlow::hasTimedOut() const { return m_watch && m_watch->hasTimedOut(); }
bool WebhookSetupFlow::isWatching() const { return m_watch && m_watch->isWatching(); }

// An empty field counts as no error, so create() lets it through and sends an empty package name.
std::optional<QString> WebhookSetupFlow::packageError() const
{
    const QString text = m_package->text().trimmed();
    if (text.isEmpty() || validPackage(text))
        return std::nullopt;
    return l10n(this).setupPackageError();
}

// The given name comes first, then the name of the chosen workspace in the list, then the typed
// one. A workspace the wizard has just created is not in the list, so it goes on being labelled
// with the typed name.
QString WebhookSetupFlow::workspaceLabel() const
{
    if (m_givenName)
        return *m_givenName;
    if (m_workspaceId) {
        for (const Workspace &w : m_workspaces) {
            if (w.id == *m_workspaceId)
                return w.name;
        }
    }
    return m_workspaceName->text().trimmed();
}

QString WebhookSetupFlow::topicPath() const
{
    const QString project = m_project->text().trimmed();
    const QString topic = m_topic->text().trimmed();
    return QStringLiteral("projects/") + (project.isEmpty() ? QStringLiteral("YOUR_PROJECT_ID") : project)
           + QStringLiteral("/topics/") + (topic.isEmpty() ? QStringLiteral("play-rtdn") : topic);
}

void WebhookSetupFlow::next()
{
    const QList<WizardStage> list = stages();
    const int at = int(list.indexOf(m_stage));
    if (at >= 0 && at + 1 < list.size())
        go(list[at + 1]);
}

// Does not test whether the target is locked; that is up to the caller, as in back(). Going to the
// test stage while already on it keeps the page but starts the watch again, unless an event has
// been received.
void WebhookSetupFlow::go(WizardStage target)
{
    const QList<WizardStage> list = stages();
    if (m_stage == WizardStage::test && target != WizardStage::test)
        stopWatching();
    const bool changed = target != m_stage;
    // Must be compared before m_stage changes, since it sets the direction in which the pages
    // slide.
    m_forward = list.indexOf(m_stage) < list.indexOf(target);
    m_stage = target;
    // Moves in one direction only, so stepping back does not lose how far the user got.
    if (list.indexOf(target) > list.indexOf(m_furthest))
        m_furthest = target;
    if (changed)
        showStage(true);
    if (target == WizardStage::test && !m_received)
        startWatching();
    refresh();
}

// Closes the wizard on the first stage, on the done stage, and when the stage before is locked.
// The test for at <= 0 has to come first because it also keeps list[at - 1] within range.
void WebhookSetupFlow::back()
{
    const QList<WizardStage> list = stages();
    const int at = int(list.indexOf(m_stage));
    const WizardProgress p = progress();
    if (at <= 0 || m_stage == WizardStage::done || p.locked(list[at - 1])) {
        close();
        return;
    }
    go(list[at - 1]);
}

void WebhookSetupFlow::close()
{
    Navigator *nav = Navigator::of(this);
    if (!nav || !nav->canPop())
        return;
    Route *top = nav->currentRoute();
    QWidget *content = top ? top->content() : nullptr;
    // Pops just when the top route holds this wizard; otherwise a screen lying above it would be
    // closed in its place.
    if (content && (content == this || content->isAncestorOf(this)))
        nav->pop();
}

void WebhookSetupFlow::selectKind(const QString &kind)
{
    // The kind is fixed once the webhook exists, because the webhook was made with it and the list
    // of stages follows from it.
    if (m_webhook || kind == m_kind)
        return;
    m_kind = kind;
    refresh();
}

// An empty id means a new workspace is to be created. Like the kind, the choice is fixed once
// there is a webhook.
void WebhookSetupFlow::selectWorkspace(std::optional<QString> workspaceId)
{
    if (m_webhook)
        return;
    m_workspaceId = std::move(workspaceId);
    refresh();
}

// Creates the workspace if none is chosen, then the webhook in it. A failure of the first step
// leaves the second undone.
QCoro::Task<WorkspaceWebhook> WebhookSetupFlow::createBoth(WorkspaceService *service)
{
    // Every input is copied before the first co_await, because the wizard can be edited or closed
    // while the service answers.
    QPointer<WebhookSetupFlow> self(this);
    std::optional<QString> workspaceId = m_workspaceId;
    const QString workspaceName = m_workspaceName->text().trimmed();
    const QString appName = m_appName->text().trimmed();
    const QString kind = m_kind;
    // The webhook is named after its kind alone, or kind and app joined by " · " when an app name
    // was typed.
    const QString name = kindLabel(kind) + (appName.isEmpty() ? QString() : QStringLiteral(" · ") + appName);
    const QString packageName = kind == QLatin1String("googleplay") ? m_package->text().trimmed() : QString();
    QString id;
    if (workspaceId) {
        id = *workspaceId;
    } else {
        QCoro::Task<Workspace> creating = service->create(workspaceName);
        const Workspace workspace = co_await std::move(creating);
        id = workspace.id;
        // Kept at once: a retry after a failed webhook reuses the new workspace.
        if (self)
            self->m_workspaceId = id;
    }
    // From here on the coroutine uses its own locals and the service, so the wizard may already be
    // gone.
    QCoro::Task<WorkspaceWebhook> hooking = service->createWebhook(id, appName, kind, name, packageName);
    WorkspaceWebhook hook = co_await std::move(hooking);
    co_return hook;
}

QCoro::Task<void> WebhookSetupFlow::create()
{
    // Blocks a second press while a request is running, and a second webhook after one was made.
    if (m_creating || m_webhook)
        co_return;
    if (!m_workspaceId && m_workspaceName->text().trimmed().isEmpty()) {
        LarkToast::show(this, l10n(this).setupNameWorkspace(), LarkToastType::warning);
        co_return;
    }
    if (m_kind == QLatin1String("googleplay") && packageError())
        co_return;
    WorkspaceService *service = WorkspaceServiceScope::of(this);
    if (!service)
        co_return;
    // Taken before the wait; after it, members may be touched only if the guard still holds.
    ViewGuard alive(this);
    m_creating = true;
    refresh();
    QCoro::Task<std::optional<WorkspaceWebhook>> guarded = guard(this, createBoth(service));
    std::optional<WorkspaceWebhook> result = co_await std::move(guarded);
    if (!alive)
        co_return;
    // Cleared on failure too: an empty result leaves the user on the same stage with the button
    // usable again for a retry.
    m_creating = false;
    if (result && m_workspaceId) {
        const WorkspaceWebhook hook = *result;
        auto *cubit = new WorkspaceCubit(service, *m_workspaceId, this);
        connect(cubit, &WorkspaceCubit::stateChanged, this, &WebhookSetupFlow::onWorkspace);
        m_cubit = cubit;
        m_watch = new FirstEventWatch(cubit, hook.id, this);
        // The timing is kept in members because setWatchTiming() can be called before there is a
        // watch to take it.
        m_watch->setTiming(m_watchInterval, m_watchLimit);
        connect(m_watch, &FirstEventWatch::changed, this, &WebhookSetupFlow::refresh);
        connect(m_watch, &FirstEventWatch::received, this, &WebhookSetupFlow::onReceived);
        fireAndForget(cubit->load(), QStringLiteral("wizard workspace load"));
        // Has to be set before go(): the next page is built from it, and onWorkspace() ignores
        // states until it is there.
        m_webhook = hook;
        // On from the app stage, wherever the user looked meanwhile.
        go(m_kind == QLatin1String("googleplay") ? WizardStage::cloud : WizardStage::connect);
    }
    refresh();
}

void WebhookSetupFlow::onWorkspace(const WorkspaceState &state)
{
    if (!m_webhook)
        return;
    const std::optional<WorkspaceWebhook> fresh = state.webhook(m_webhook->id);
    // A state without this webhook, such as one from before the load has finished, keeps the last
    // known copy instead of clearing it.
    if (!fresh)
        return;
    m_webhook = fresh;
    refresh();
}

void WebhookSetupFlow::onReceived()
{
    // Once true, go() no longer starts the watch when the user returns to the test stage.
    m_received = true;
    LarkToast::show(this, l10n(this).whConnected(kindLabel(m_kind)), LarkToastType::success);
    refresh();
}

void WebhookSetupFlow::startWatching()
{
    if (!m_webhook || !m_watch)
        return;
    // Counts from the latest copy that onWorkspace() stored, not from the one returned at
    // creation.
    m_watch->start(m_webhook->eventCount);
    refresh();
}

void WebhookSetupFlow::showPreview(WizardStage stage, Preview preview)
{
    m_kind = preview.kind;
    m_appName->setText(preview.appName);
    m_cloudDone = preview.cloudDone;
    m_finishedSteps = preview.finishedSteps;
    m_consoleDone = preview.consoleDone;
    m_received = preview.received;
    if (preview.webhook && !m_webhook) {
        m_webhook = preview.webhook;
        if (!m_workspaceId)
            m_workspaceId = QStringLiteral("preview");
        // The cubit gets no service and is seeded with a ready state in place of a load.
        auto *cubit = new WorkspaceCubit(nullptr, *m_workspaceId, this);
        WorkspaceDetail detail;
        detail.workspace = Workspace{*m_workspaceId, workspaceLabel(), 1, {}, {}};
        detail.webhooks = {*preview.webhook};
        cubit->seed(WorkspaceState{LoadStatus::ready, detail, {}, std::nullopt});
        m_cubit = cubit;
        m_watch = new FirstEventWatch(cubit, preview.webhook->id, this);
        connect(m_watch, &FirstEventWatch::changed, this, &WebhookSetupFlow::refresh);
    }
    if (m_watch) {
        // An interval of 24 hours keeps the timer from firing during a preview. For a timed-out
        // preview the limit is 0 and the single tick is made by hand below.
        m_watch->setTiming(std::chrono::hours(24), preview.timedOut ? std::chrono::milliseconds(0) : m_watchLimit);
        // Ends a watch left running by an earlier preview before deciding whether this one needs
        // it.
        m_watch->stop();
        if (preview.watching || preview.timedOut)
            m_watch->start(m_webhook->eventCount);
        if (preview.timedOut)
            m_watch->tick();
    }
    // Read after m_kind was set above, since the kind decides which stages are in the list.
    const QList<WizardStage> list = stages();
    m_furthest = list.indexOf(stage) > list.indexOf(m_furthest) ? stage : m_furthest;
    m_forward = true;
    m_stage = stage;
    showStage(false);
}

void WebhookSetupFlow::stopWatching()
{
    if (m_watch)
        m_watch->stop();
}

// Stored for a watch that create() makes later and passed on to one that already exists.
void WebhookSetupFlow::setWatchTiming(std::chrono::milliseconds interval, std::chrono::milliseconds limit)
{
    m_watchInterval = interval;
    m_watchLimit = limit;
    if (m_watch)
        m_watch->setTiming(interval, limit);
}

QCoro::Task<void> WebhookSetupFlow::sendSample()
{
    // m_sending allows one sample at a time. It is cleared after the wait whether or not an event
    // came back, and the toast is shown only for an event.
    if (!m_cubit || !m_webhook || m_sending)
        co_return;
    ViewGuard alive(this);
    m_sending = true;
    refresh();
    QCoro::Task<std::optional<AlertEvent>> sending = guard(this, m_cubit->testWebhook(m_webhook->id));
    std::optional<AlertEvent> event = co_await std::move(sending);
    if (!alive)
        co_return;
    m_sending = false;
    if (event)
        showSampleToast(this, *event);
    refresh();
}

void WebhookSetupFlow::openSettings()
{
    if (!m_webhook || !m_workspaceId)
        return;
    // The lambda captures nothing and takes its values as parameters: a coroutine copies its
    // parameters into its own frame, whereas captures would die with the temporary lambda at the
    // first suspension.
    fireAndForget([](QPointer<WebhookSetupFlow> self, QString hook, QString workspace) -> QCoro::Task<> {
        if (!self)
            co_return;
        QCoro::Task<QVariant> opening = WebhookScreen::openStandalone(self, hook, workspace);
        co_await std::move(opening);
    }(this, m_webhook->id, *m_workspaceId), QStringLiteral("wizard webhook settings"));
}

void WebhookSetupFlow::showStepsSheet()
{
    // The sheet can call back after the wizard has gone, so the callback holds it weakly.
    QPointer<WebhookSetupFlow> self(this);
    fireAndForget(WizardStepsPanel::showSheet(this, progress(), [self](WizardStage stage) {
                      if (self)
                          self->go(stage);
                  }),
                  QStringLiteral("wizard steps sheet"));
}

// The member is a plain QWidget because StageSwitcher is local to this source; the cast holds
// since the constructor stores nothing else in it.
QWidget *WebhookSetupFlow::page() const { return static_cast<StageSwitcher *>(m_switcher)->current(); }

void WebhookSetupFlow::showStage(bool animate)
{
    // Read before the switch, because hiding the old page takes the focus away from its fields.
    QWidget *focus = QApplication::focusWidget();
    const bool focusInPage = focus && page() && page()->isAncestorOf(focus);
    // Replaces the old page's refresh callback before its widgets are hidden and scheduled for
    // deletion, so refresh() cannot reach them.
    m_page = buildPage(m_stage);
    static_cast<StageSwitcher *>(m_switcher)->showPage(m_page.root, m_forward, animate);
    refresh();
    if (!isVisible())
        return;
    // The page's first field takes focus when it has one that asks for it; focus that was on the
    // page that went moves to the primary button, so the keyboard keeps working.
    if (QWidget *first = m_page.root->findChild<QWidget *>(QStringLiteral("autofocus")))
        first->setFocus(Qt::OtherFocusReason);
    else if (focusInPage)
        m_primary->button()->setFocus(Qt::OtherFocusReason);
}

// Changing texts or visibility can lead to events that call this again; m_refreshing drops those
// inner calls, and the outer run finishes with the state it finds.
void WebhookSetupFlow::refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    const AppLocalizations &t = l10n(this);
    const QList<WizardStage> list = stages();
    const int at = int(list.indexOf(m_stage));
    const bool wide = isWide();
    // The bar shows the share of stages reached, counting the current one: the second of five
    // gives 0.4 and the last gives 1.0.
    m_header->setConfig(LarkStepHeaderConfig{double(at + 1) / double(list.size()), [this] { back(); }});
    m_checklist->setConfig(LarkIconButtonConfig{QStringLiteral("checklist"), [this] { showStepsSheet(); },
                                                t.setupStepsTooltip(), 22, &LarkColors::ink, 40});
    // The checklist button and the step line stand in for the side column on narrow panes, so the
    // steps can be reached at either width.
    m_checklist->setVisible(!wide);
    m_stepLine->setConfig(LarkTextConfig{
        {LarkTextSpan{t.setupStepOf(at + 1, int(list.size()), wizardStageTitle(t, m_stage)), larkTextStyle(13, 600),
                      &LarkColors::inkMuted}}});
    m_stepBox->setVisible(!wide);
    m_side->setVisible(wide);
    m_panel->setConfig(WizardStepsPanelConfig{progress(), [this](WizardStage s) { go(s); }});

    // A page without a callback has nothing to update in place.
    if (m_page.refresh)
        m_page.refresh();
    const Buttons b = buttonsFor(m_stage);
    // Passing m_creating lets the button reflect the running request, which is why create()
    // refreshes both before and after its wait.
    m_primary->setConfig(LarkPrimaryButtonConfig{b.label, b.action, b.arrow ? QStringLiteral("arrow_forward") : QString(),
                                                 m_creating});
    m_secondary->setConfig(LarkSkipButtonConfig{b.secondaryLabel, b.secondaryAction});
    m_secondary->setVisible(!b.secondaryLabel.isEmpty());
    relayoutFrame();
    m_refreshing = false;
}

void WebhookSetupFlow::relayoutFrame()
{
    // Keeps the content inside the safe area, while paintEvent() still fills the whole widget with
    // the canvas colour.
    const QMarginsF safe = ScreenMetrics::of(this).padding;
    layout()->setContentsMargins(int(safe.left()), int(safe.top()), int(safe.right()), int(safe.bottom()));
}

void WebhookSetupFlow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), lark(this).canvas);
}

void WebhookSetupFlow::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // A new size can cross kWide and change the safe area, so the whole frame is worked out again.
    refresh();
}

void WebhookSetupFlow::keyPressEvent(QKeyEvent *event)
{
    // A plain Escape takes the same way as the back button, so it can step back or close; with a
    // modifier it is left to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        back();
        return;
    }
    View::keyPressEvent(event);
}

void WebhookSetupFlow::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // A language change rebuilds the page so its texts are made anew. What the user typed lives in
    // the controllers, which belong to the wizard and not to the page, so it survives.
    if (Scope<L10nContext>::concerns(scope))
        showStage(false);
    else
        refresh();
}

bool WebhookSetupFlow::event(QEvent *event)
{
    // Built before it joins its page: the pane's size is known once it shows.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        // The default workspace name in the page's language, once the texts are known.
        if (!m_defaultNamed && window() != this) {
            m_defaultNamed = true;
            // Replaced only while it still equals the default made without a page, so a name the
            // user typed stays.
            if (m_workspaceName->text() == l10n(nullptr).setupDefaultWorkspaceName())
                m_workspaceName->setText(l10n(this).setupDefaultWorkspaceName());
        }
        refresh();
    }
    return View::event(event);
}
