/*
 * Draws one workspace's page from the state its WorkspaceCubit publishes and turns taps into calls
 * on that holder. State changes, data mode changes and scope changes all lead to rebuild(), which
 * updates the bar and replaces the whole content block; buildContent() fills it once a detail is
 * loaded. Rows are therefore short-lived, and what must outlast them, such as m_sending and the
 * menu button, sits in the page. The actions are coroutines: they show a prompt or call the
 * holder, then check that the page still exists before touching it again.
 */
#include "presentation/workspace/workspace_screen.h"

#include "core/data_mode_controller.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_grouped_section.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_menu.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/design/section_header.h"
#include "core/l10n_context.h"
#include "data/services/push_notification_service.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/transactions/transactions_screen.h"
#include "presentation/workspace/alert_event_tile.h"
#include "presentation/sales_common/confirm.h"
#include "presentation/sales_common/guard.h"
#include "presentation/sales_common/prompt_text.h"
#include "presentation/sales_common/time_ago.h"
#include "presentation/workspace/webhook_screen.h"
#include "presentation/workspace/webhook_setup_flow.h"
#include "presentation/workspace/workspace_cubit.h"
#include "presentation/sales_common/workspace_service_scope.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/pull_to_refresh.h"
#include "toolkit/state_provider.h"
#include "toolkit/view_guard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr qreal kWorkspaceMaxWidth = 760;
// Applied after test events have been filtered out, so hidden ones do not use up places in the
// list.
constexpr int kMaxAlerts = 50;

// The colour is passed as a pointer to a LarkColors member, so callers name a role, such as
// danger, and not a fixed colour.
LarkText *mutedText(const QString &text, qreal size = 14, QColor LarkColors::*token = &LarkColors::inkMuted)
{
    return new LarkText(LarkTextConfig{.spans = {LarkTextSpan{text, larkTextStyle(size, 400, {}, 1.45), token}}});
}

LarkCard *noteCard(const QString &text, const QString &name)
{
    auto *card = new LarkCard(LarkCardConfig{.child = mutedText(text), .insets = QMargins(16, 16, 16, 16)});
    card->setObjectName(name);
    return card;
}

// Makes a new icon for each row, since a widget can have only one parent.
QWidget *chevron()
{
    return new LarkIcon(QStringLiteral("chevron_right_rounded"), 20, &LarkColors::inkSubtle);
}

}  // namespace

// The holder is built from the member m_workspaceId, which the parameter has already been moved
// into. This depends on m_workspaceId being declared before m_cubit in the class.
WorkspaceScreen::WorkspaceScreen(QString workspaceId, QString name, WorkspaceService *service, QWidget *parent)
    : View(parent), m_workspaceId(std::move(workspaceId)), m_name(std::move(name)), m_service(service),
      m_cubit(new WorkspaceCubit(service, m_workspaceId, this))
{
    setObjectName(QStringLiteral("workspaceScreen"));
    StateProvider::provide(this, m_cubit);
    if (service)
        WorkspaceServiceScope::provide(this, service);

    m_bar = new LarkAppBar(LarkAppBarConfig{.leading = LarkBarButton::back(this), .title = m_name});

    m_scroll = new PageScrollView(false, kWorkspaceMaxWidth);
    m_scroll->setObjectName(QStringLiteral("workspaceScroll"));
    // The refresh closure holds a guarded pointer, so a pull does nothing once the holder is gone.
    QPointer<WorkspaceCubit> cubit(m_cubit);
    m_refresh = new PullToRefresh(m_scroll, [cubit]() -> QCoro::Task<void> {
        if (cubit)
            co_await cubit->load();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LarkScaffold(LarkScaffoldConfig{.body = m_refresh, .topBar = m_bar}));

    connect(m_cubit, &WorkspaceCubit::stateChanged, this, [this] { rebuild(); });
    // A mode change loads nothing: the same detail and events are drawn again with the other
    // counters and the other test filter.
    connect(&DataModeController::mode(), &ChangeNotifier::changed, this, [this] { rebuild(); });
    // The first drawing has to be asked for, because the holder signals only changes. Its initial
    // state is loading without a detail, so this puts up the spinner before the load starts.
    rebuild();
    // Without a service the page only shows what it is given (previews).
    if (service)
        fireAndForget(m_cubit->load(), QStringLiteral("Workspace load"));
}

WorkspaceScreen::~WorkspaceScreen()
{
    // The holder is a child of the page and is deleted only later, in the base destructor. Closing
    // it here stops a load that ends in between from publishing to a page already being torn down.
    m_cubit->close();
}

QCoro::Task<void> WorkspaceScreen::open(QWidget *context, QString workspaceId, QString name)
{
    // Without a navigator above the context no page is made and the task completes at once.
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    WorkspaceService *service = WorkspaceServiceScope::of(context);
    // The builder captures copies of its values, so it does not depend on this coroutine's
    // parameters when the route calls it.
    std::unique_ptr<Route> route = Route::page(
        [workspaceId, name, service] { return new WorkspaceScreen(workspaceId, name, service); },
        QStringLiteral("workspace"));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
}

// The order is fixed: rename at 0, delete at 1. openMenu() picks both the colour and the action by
// these positions. An owner whose detail lacks canManage gets no entries either.
QStringList WorkspaceScreen::menuEntries() const
{
    const AppLocalizations &t = l10n(this);
    const std::optional<WorkspaceDetail> &detail = m_cubit->state().detail;
    QStringList entries;
    if (!detail || !detail->canManage)
        return entries;
    entries << t.wsRename();
    if (detail->role == QLatin1String("owner"))
        entries << t.wsDeleteWorkspace();
    return entries;
}

// Joins label, code and, on a match, the this-device text. With an empty label, platform "ios" and
// code "A1", the title begins "IOS · A1". Without a known code for this device no row is marked.
QString WorkspaceScreen::deviceTitle(const AppLocalizations &t, const OwnerDevice &device,
                                     const std::optional<QString> &thisDeviceCode)
{
    QStringList parts;
    parts << (device.label.isEmpty() ? device.platform.toUpper() : device.label);
    parts << device.code;
    if (thisDeviceCode && *thisDeviceCode == device.code)
        parts << t.wsThisDevice();
    return parts.join(QStringLiteral(" · "));
}

// The first match wins: an invalid token hides the last error, and a last error hides the time the
// device was last seen.
QString WorkspaceScreen::deviceSubtitle(const AppLocalizations &t, const OwnerDevice &device, const QDateTime &now)
{
    if (device.invalid)
        return t.wsTokenExpired();
    if (device.lastError)
        return t.wsLastError(*device.lastError);
    return t.wsSeen(timeAgo(t, device.lastSeenAt, now));
}

// The comparison is case-sensitive, and any platform not listed here gets the generic devices
// icon.
QString WorkspaceScreen::deviceIcon(const QString &platform)
{
    if (platform == QLatin1String("ios") || platform == QLatin1String("android"))
        return QStringLiteral("smartphone_rounded");
    if (platform == QLatin1String("web"))
        return QStringLiteral("language_rounded");
    return QStringLiteral("devices_other_rounded");
}

// The live flag picks count and time as a pair, so they describe the same set of events. With
// liveEventCount 1 and eventCount 7, live mode gives the singular text and test mode the text for
// 7. A disabled webhook shows only that it is off, without count or time.
QString WorkspaceScreen::webhookSubtitle(const AppLocalizations &t, const WorkspaceWebhook &hook, bool live,
                                         const QDateTime &now)
{
    QStringList parts;
    parts << kindLabel(hook.kind);
    if (!hook.packageName.isEmpty())
        parts << hook.packageName;
    if (!hook.enabled) {
        parts << t.wsOff();
    } else {
        const qint64 count = live ? hook.liveEventCount : hook.eventCount;
        const std::optional<QDateTime> last = live ? hook.liveLastEventAt : hook.lastEventAt;
        // The parentheses end the choice between singular and plural before the separator and the
        // time are added, so both forms get them.
        parts << (count == 1 ? t.txEventCountOne() : t.txEventCount(int(count))) + QStringLiteral(" · ")
                     + timeAgo(t, last, now);
    }
    return parts.join(QStringLiteral(" · "));
}

QString WorkspaceScreen::webhookIcon(const QString &kind)
{
    if (kind == QLatin1String("googleplay"))
        return QStringLiteral("shop_rounded");
    if (kind == QLatin1String("revenuecat"))
        return QStringLiteral("pets_rounded");
    return QStringLiteral("webhook_rounded");
}

void WorkspaceScreen::scopeChanged(std::type_index scope)
{
    // The scope's type is not looked at: texts and colours are read anew in rebuild(), so
    // redrawing covers a change in either.
    View::scopeChanged(scope);
    // Providing the holder notifies the page itself while it is still being built.
    if (m_refresh)
        rebuild();
}

void WorkspaceScreen::keyPressEvent(QKeyEvent *event)
{
    // Escape is offered to the navigator first; a key it handles goes no further.
    if (Navigator::popOnEscape(this, event))
        return;
    View::keyPressEvent(event);
}

// Safe to call at any time after construction, as it derives everything from the holder's state,
// the data mode and m_sending. The order matters: remember the focus, replace the block, fill it,
// then restore the focus.
void WorkspaceScreen::rebuild()
{
    const WorkspaceState &state = m_cubit->state();
    const AppLocalizations &t = l10n(this);

    LarkAppBarConfig bar = m_bar->config();
    // Until a detail arrives the bar shows the name the page was opened with; after that the
    // loaded name wins, which is how a rename reaches the title.
    bar.title = state.detail ? state.detail->workspace.name : m_name;
    const bool manage = state.detail && state.detail->canManage;
    // The button is touched only when the right to manage appears or goes away. Otherwise it
    // survives the rebuild, so a menu opened from it keeps its anchor while the content below is
    // replaced.
    if (manage != (m_menu != nullptr)) {
        if (manage) {
            LarkBarButtonConfig menu;
            menu.icon = QStringLiteral("more_horiz_rounded");
            menu.label = t.wsRename();
            menu.onTap = [this] { fireAndForget(openMenu(), QStringLiteral("Workspace menu")); };
            m_menu = new LarkBarButton(menu);
            m_menu->setObjectName(QStringLiteral("workspaceMenu"));
            bar.actions = {m_menu};
        } else {
            m_menu = nullptr;
            bar.actions = {};
        }
    }
    m_bar->setConfig(bar);
    m_refresh->setColors(lark(this).ink, lark(this).canvas);

    // Rows are made anew; the focused one gets focus back by its name.
    QString focused;
    // Must run before the block is replaced, while the old row still exists. Focus outside the
    // content, for example in the bar, is left alone.
    if (QWidget *f = QApplication::focusWidget(); f && m_content && m_content->isAncestorOf(f))
        focused = f->objectName();

    // Also points m_content at the new block, null before the first call. buildContent() and the
    // lines below rely on that.
    QVBoxLayout *inner = m_scroll->replaceBlock(m_content, QStringLiteral("workspaceContent"));

    // Only a missing detail leads to the spinner or the error text. Once there is a detail, the
    // content stays up during a reload and after a failed one.
    if (!state.detail) {
        if (state.status == LoadStatus::loading) {
            inner->addSpacing(32);
            inner->addWidget(new LarkSpinner, 0, Qt::AlignHCenter);
            inner->addSpacing(32);
        } else {
            // Reached for each status other than loading, so being signed out is shown here as
            // well, with the general text if the state has no error of its own.
            LarkText *error = mutedText(state.error.value_or(t.somethingWentWrong()), 14, &LarkColors::danger);
            error->setObjectName(QStringLiteral("workspaceError"));
            inner->addWidget(error);
            inner->addSpacing(12);
            QPointer<WorkspaceCubit> cubit(m_cubit);
            auto *retry = new LarkButton(LarkButtonConfig{
                .label = t.paywallRetry(),
                .onTap = [cubit] {
                    if (cubit)
                        fireAndForget(cubit->load(), QStringLiteral("Workspace retry"));
                },
                .variant = LarkButtonVariant::secondary,
                .size = LarkButtonSize::medium,
                .expand = true});
            retry->setObjectName(QStringLiteral("workspaceRetry"));
            inner->addWidget(retry);
        }
    } else {
        buildContent(state);
    }
    inner->addStretch(1);
    // Shown with the page now, not on the layout's next pass.
    m_content->show();

    if (!focused.isEmpty()) {
        // Finds nothing if the row has gone, for example after its webhook was deleted; the focus
        // is then not moved.
        if (auto *again = m_content->findChild<QWidget *>(focused))
            again->setFocus(Qt::OtherFocusReason);
    }
}

// Needs a state with a detail, which rebuild() checks, and an empty block in m_content. It only
// appends, so a second call on the same block would double the rows.
void WorkspaceScreen::buildContent(const WorkspaceState &state)
{
    const AppLocalizations &t = l10n(this);
    const WorkspaceDetail &detail = *state.detail;
    // The cast is unchecked and holds because replaceBlock() gives the block a QVBoxLayout.
    auto *inner = static_cast<QVBoxLayout *>(m_content->layout());
    const bool live = !DataModeController::isTest();

    if (!detail.fcmConfigured) {
        LarkText *warning = mutedText(t.wsPushNotConfigured(), 14, &LarkColors::danger);
        warning->setObjectName(QStringLiteral("workspacePushWarning"));
        inner->addWidget(warning);
        inner->addSpacing(12);
    }

    auto *transactions = new LarkListTile(LarkListTileConfig{
        .title = t.txTitle(),
        .leading = new LarkIcon(QStringLiteral("receipt_long_rounded"), 22),
        .subtitle = t.wsTransactionsSubtitle(),
        .trailing = chevron(),
        .onTap = [this] { fireAndForget(openTransactions(), QStringLiteral("Workspace transactions")); }});
    transactions->setObjectName(QStringLiteral("workspaceTransactions"));
    inner->addWidget(new LarkGroupedSection(LarkGroupedSectionConfig{.rows = {transactions}}));

    inner->addWidget(new SectionHeader(SectionHeaderConfig{.title = t.wsDevicesHeader()}));
    if (detail.devices.isEmpty()) {
        inner->addWidget(noteCard(t.wsNoDevice(), QStringLiteral("workspaceNoDevice")));
    } else {
        const std::optional<QString> thisDevice = PushNotificationService::instance().deviceCode();
        QList<QWidget *> rows;
        for (const OwnerDevice &device : detail.devices) {
            // The handler copies the device id, since the loop's reference is gone by the time the
            // switch is used.
            auto *toggle = new LarkSwitch(LarkSwitchConfig{
                .value = device.userAlerts,
                .onChanged = [this, id = device.id](bool on) {
                    fireAndForget(setAlerts(id, on), QStringLiteral("Device alerts"));
                }});
            // Names built from ids stay the same across rebuilds, which lets rebuild() give focus
            // back to the same device's switch even if the order has changed.
            toggle->setObjectName(QStringLiteral("deviceSwitch-") + device.id);
            auto *row = new LarkListTile(LarkListTileConfig{
                .title = deviceTitle(t, device, thisDevice),
                .leading = new LarkIcon(deviceIcon(device.platform), 22),
                .subtitle = deviceSubtitle(t, device),
                .trailing = toggle});
            row->setObjectName(QStringLiteral("device-") + device.id);
            rows << row;
        }
        inner->addWidget(new LarkGroupedSection(LarkGroupedSectionConfig{.rows = rows}));
    }
    inner->addSpacing(10);
    // The button gets an empty action when there is no device to send to or a test is already
    // running. It reads m_sending only here, so each change of that flag needs a rebuild.
    auto *send = new LarkButton(LarkButtonConfig{
        .label = t.wsSendTest(),
        .onTap = detail.devices.isEmpty() || m_sending
                     ? std::function<void()>()
                     : std::function<void()>([this] { fireAndForget(sendTest(), QStringLiteral("Test notification")); }),
        .leadingIcon = QStringLiteral("send_rounded"),
        .variant = LarkButtonVariant::secondary,
        .size = LarkButtonSize::medium,
        .expand = true,
        .loading = m_sending});
    send->setObjectName(QStringLiteral("workspaceSendTest"));
    inner->addWidget(send);

    inner->addWidget(new SectionHeader(SectionHeaderConfig{.title = t.wsWebhooksHeader()}));
    if (detail.webhooks.isEmpty()) {
        inner->addWidget(noteCard(t.wsNoWebhooks(), QStringLiteral("workspaceNoWebhooks")));
    } else {
        QList<QWidget *> rows;
        for (const WorkspaceWebhook &hook : detail.webhooks) {
            auto *row = new LarkListTile(LarkListTileConfig{
                .title = hook.name,
                .leading = new LarkIcon(webhookIcon(hook.kind), 22),
                .subtitle = webhookSubtitle(t, hook, live),
                .trailing = chevron(),
                .onTap = [this, id = hook.id] {
                    // The inner lambda captures nothing and takes the page and id as parameters.
                    // Parameters are copied into the coroutine's frame, while captures would live
                    // in the temporary closure and be gone after the first suspension.
                    fireAndForget([](QWidget *self, QString id) -> QCoro::Task<> {
                        co_await WebhookScreen::open(self, id);
                    }(this, id), QStringLiteral("Webhook page"));
                }});
            row->setObjectName(QStringLiteral("webhook-") + hook.id);
            rows << row;
        }
        inner->addWidget(new LarkGroupedSection(LarkGroupedSectionConfig{.rows = rows}));
    }
    if (detail.canManage) {
        inner->addSpacing(10);
        // With a limit of 5, four webhooks leave room and five do not. At the limit the button
        // stays visible but has no action.
        const bool room = detail.webhooks.size() < detail.webhookLimit;
        auto *add = new LarkButton(LarkButtonConfig{
            .label = t.wsAddWebhook(),
            .onTap = room ? std::function<void()>([this] { fireAndForget(addWebhook(), QStringLiteral("Add webhook")); })
                          : std::function<void()>(),
            .leadingIcon = QStringLiteral("add_rounded"),
            .variant = LarkButtonVariant::primary,
            .size = LarkButtonSize::medium,
            .expand = true});
        add->setObjectName(QStringLiteral("workspaceAddWebhook"));
        inner->addWidget(add);
    }

    SectionHeaderConfig recent{.title = t.wsRecentAlerts()};
    // Looks at all events, not just the visible ones, so the link is there even when each of them
    // is a hidden test event.
    if (!state.events.isEmpty()) {
        recent.actionText = t.txTitle();
        recent.onAction = [this] { fireAndForget(openTransactions(), QStringLiteral("Workspace transactions")); };
    }
    auto *recentHeader = new SectionHeader(recent);
    recentHeader->setObjectName(QStringLiteral("workspaceRecentHeader"));
    inner->addWidget(recentHeader);

    QList<AlertEvent> visible;
    bool anyTest = false;
    // Test events are dropped in live mode only, but anyTest notes them in both modes because the
    // note below is needed in both. Of five events with two tests, live mode keeps three and test
    // mode all five.
    for (const AlertEvent &event : state.events) {
        anyTest = anyTest || event.isTestData();
        if (!live || !event.isTestData())
            visible << event;
    }
    if (anyTest) {
        auto *note = new QWidget;
        note->setObjectName(QStringLiteral("workspaceTestNote"));
        auto *row = new QHBoxLayout(note);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(new LarkIcon(QStringLiteral("science_rounded"), 16, &LarkColors::inkMuted), 0, Qt::AlignTop);
        // In live mode this is the number of test events left out, at least 1 here because anyTest
        // is set. In test mode it is 0 and the text does not use it. Events cut off by kMaxAlerts
        // are not counted.
        const qsizetype hidden = state.events.size() - visible.size();
        const QString text = !live ? t.wsTestModeShowing() : hidden == 1 ? t.wsHiddenTestOne() : t.wsHiddenTest(int(hidden));
        LarkText *label = mutedText(text, 13.5);
        label->setObjectName(QStringLiteral("workspaceTestNoteText"));
        row->addWidget(label, 1);
        inner->addWidget(note);
        inner->addSpacing(10);
    }
    // Can appear together with the note above, when live mode has hidden all the events there are.
    if (visible.isEmpty()) {
        LarkText *nothing = mutedText(t.wsNothingYet());
        nothing->setObjectName(QStringLiteral("workspaceNothingYet"));
        inner->addWidget(nothing);
    } else {
        QList<QWidget *> rows;
        for (qsizetype i = 0; i < visible.size() && i < kMaxAlerts; ++i)
            rows << new AlertEventTile(visible[i]);
        auto *alerts = new LarkGroupedSection(LarkGroupedSectionConfig{.rows = rows});
        alerts->setObjectName(QStringLiteral("workspaceAlerts"));
        inner->addWidget(alerts);
    }
}

QCoro::Task<void> WorkspaceScreen::openMenu()
{
    ViewGuard alive(this);
    const QStringList entries = menuEntries();
    if (entries.isEmpty() || !m_menu)
        co_return;
    QList<LarkMenuEntry> items;
    // Position 1 can only be the delete entry, hence the danger colour.
    for (int i = 0; i < entries.size(); ++i)
        items << LarkMenuEntry{entries[i], i == 1 ? &LarkColors::danger : &LarkColors::ink};
    const int chosen = co_await showLarkMenu(m_menu, items);
    // A negative result means nothing was chosen. The page may have closed while the menu was
    // open, so this check comes before any member is used.
    if (!alive || chosen < 0)
        co_return;
    if (chosen == 0)
        co_await rename();
    else
        co_await deleteWorkspace();
}

// The result of guard() is not needed, because the page is redrawn either way. A failed call skips
// the reload and so may publish nothing; without the explicit rebuild the switch would stay where
// the user put it.
QCoro::Task<void> WorkspaceScreen::setAlerts(QString deviceId, bool enabled)
{
    QPointer<WorkspaceCubit> cubit(m_cubit);
    ViewGuard alive(this);
    co_await guard(this, cubit->setDeviceAlerts(deviceId, enabled));
    // The switch follows the reload; after a failure it goes back to the stored value.
    if (alive)
        rebuild();
}

QCoro::Task<void> WorkspaceScreen::sendTest()
{
    // Stops a second call from sending another test while the first is still waiting.
    if (m_sending)
        co_return;
    ViewGuard alive(this);
    m_sending = true;
    rebuild();
    // Also waits for the reload that follows the test, so the button keeps its loading look until
    // the new event can be in the list. A failed call gives no event.
    const std::optional<AlertEvent> event = co_await guard(this, m_cubit->sendTest());
    if (!alive)
        co_return;
    // Cleared before the result is looked at, so the button becomes usable again after a failure
    // too.
    m_sending = false;
    rebuild();
    if (!event)
        co_return;
    const AppLocalizations &t = l10n(this);
    // With nothing sent, the reason for skipping comes first, then the error, then a general text.
    // With sent 0, no skipped reason and error "x", the warning reads "x"; with sent 3 the success
    // text names 3.
    if (event->sent < 1)
        LarkToast::show(this, event->skipped.value_or(event->error.value_or(t.wsNotSent())), LarkToastType::warning);
    else if (event->sent == 1)
        LarkToast::show(this, t.wsSentToOne(), LarkToastType::success);
    else
        LarkToast::show(this, t.wsSentTo(int(event->sent)), LarkToastType::success);
}

QCoro::Task<void> WorkspaceScreen::rename()
{
    ViewGuard alive(this);
    const AppLocalizations &t = l10n(this);
    const WorkspaceState &state = m_cubit->state();
    // Copied before the prompt opens, since a load may replace the state while the user types.
    const QString current = state.detail ? state.detail->workspace.name : m_name;
    const std::optional<QString> name = co_await promptText(this, t.wsRenameTitle(), t.wsNameLabel(), std::nullopt, current);
    // Cancelling and confirming an empty name both end here without a call.
    if (!alive || !name || name->isEmpty())
        co_return;
    co_await guard(this, m_cubit->rename(*name));
}

QCoro::Task<void> WorkspaceScreen::deleteWorkspace()
{
    ViewGuard alive(this);
    const AppLocalizations &t = l10n(this);
    const WorkspaceState &state = m_cubit->state();
    const QString name = state.detail ? state.detail->workspace.name : m_name;
    const bool yes = co_await confirm(this, t.wsDeleteConfirmTitle(name), t.wsDeleteBody());
    if (!alive || !yes)
        co_return;
    QPointer<WorkspaceCubit> cubit(m_cubit);
    // For a task without a value guard() tells whether it succeeded. The pointer is a parameter,
    // so the coroutine's frame holds its own copy and can check it when it starts.
    const bool deleted = co_await guard(this, [](QPointer<WorkspaceCubit> cubit) -> QCoro::Task<void> {
        if (cubit)
            co_await cubit->delete_();
    }(cubit));
    // After a failed delete the page stays open with its data.
    if (!alive || !deleted)
        co_return;
    // Popping also completes the task that open() returned. If there is nothing to go back to, the
    // page stays.
    if (Navigator *nav = Navigator::of(this); nav && nav->canPop())
        nav->pop();
}

// The flow's outcome is not examined: the workspace is loaded again however it ended, so a webhook
// added there shows up without being reported back.
QCoro::Task<void> WorkspaceScreen::addWebhook()
{
    ViewGuard alive(this);
    const WorkspaceState &state = m_cubit->state();
    const QString name = state.detail ? state.detail->workspace.name : m_name;
    co_await WebhookSetupFlow::open(this, m_workspaceId, name);
    if (alive)
        co_await m_cubit->load();
}

QCoro::Task<void> WorkspaceScreen::openTransactions()
{
    // The service is passed on directly, so the transactions page works with the same one as this
    // page.
    co_await TransactionsScreen::open(this, m_workspaceId, m_service);
}
