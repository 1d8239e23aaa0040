/*
 * Turns the holder's state into a page: a header with title, summary and status, and below it the
 * events grouped by local day. The screen sets up the client and the holder, the view listens to
 * stateChanged and render() works out header and days from the whole state each time. User actions
 * go the other way: the filter sheet calls setFilter, while Retry and pull-to-refresh call load,
 * and the result comes back through the same signal. Widgets are changed only where the new values
 * differ from those shown, except after a change of texts, when the status block and rows are made
 * again.
 */
#include "presentation/transactions/transactions_screen.h"

#include "core/debug_logger.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_sheet.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "data/services/workspace_service.h"
#include "plugins/client/preference_store.h"
#include "presentation/notifications/format_money.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/transactions/transaction_list.h"
#include "presentation/transactions/transactions_cubit.h"
#include "presentation/sales_common/load_failure.h"
#include "presentation/sales_common/time_ago.h"
#include "presentation/sales_common/workspace_service_scope.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/pull_to_refresh.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"
#include "toolkit/wrap_layout.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Joins the parts of both the day totals and the summary line, so an absent part leaves no stray
// separator.
const QString kScreenDot = QStringLiteral(" · ");

// The list's first row: title, summary and what the status has to say.
class TransactionsHeader : public View {
public:
    enum class Status { none, loading, failed, empty };

    TransactionsHeader()
    {
        setObjectName(QStringLiteral("transactionsHeader"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_title = new LarkText;
        m_title->setObjectName(QStringLiteral("transactionsTitle"));
        m_subtitle = new LarkText;
        m_subtitle->setObjectName(QStringLiteral("transactionsSubtitle"));
        column->addWidget(m_title);
        column->addSpacing(4);
        column->addWidget(m_subtitle);
        column->addSpacing(8);
        // The status block has its own widget and layout so that show() can empty it without
        // touching the title and subtitle above.
        m_status = new QWidget;
        m_statusColumn = new QVBoxLayout(m_status);
        m_statusColumn->setContentsMargins(0, 0, 0, 0);
        m_statusColumn->setSpacing(0);
        column->addWidget(m_status);
    }

    bool hasHeightForWidth() const override { return true; }
    // Texts wrap, so the height depends on the width; the layout works it out from its children.
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }

    // True when what it shows changed.
    bool show(const QString &title, const QString &subtitle, Status status, const QString &message,
              std::function<void()> retry)
    {
        // Title and subtitle are compared with the text they hold now, the status block with the
        // values remembered from the last call. The result tells the caller whether the list must
        // measure its header again.
        bool changed = false;
        if (m_title->text() != title) {
            m_title->setConfig(LarkTextConfig{
                .spans = {LarkTextSpan{title, larkTextStyle(34, 800, -1.2, 1.08), &LarkColors::ink}}});
            changed = true;
        }
        if (m_subtitle->text() != subtitle) {
            m_subtitle->setConfig(
                LarkTextConfig{.spans = {LarkTextSpan{subtitle, larkTextStyle(13), &LarkColors::inkMuted}}});
            changed = true;
        }
        // With the same status and message the block stays as it is, and the retry passed in this
        // call is dropped in favour of the one the button already has. That works while each call
        // passes a callback that does the same thing.
        if (m_shownStatus && status == *m_shownStatus && message == m_shownMessage)
            return changed;
        m_shownStatus = status;
        m_shownMessage = message;
        // takeAt hands over the layout item, which must be deleted here; spacing items have no
        // widget. The widget itself goes through deleteLater, so a Retry button still handling its
        // tap is not destroyed under its own handler.
        while (QLayoutItem *item = m_statusColumn->takeAt(0)) {
            if (QWidget *w = item->widget())
                w->deleteLater();
            delete item;
        }
        // The old button is on its way out, so the pointer is cleared before the switch; only the
        // failed case sets it again.
        m_retry = nullptr;
        switch (status) {
        case Status::none:
            break;
        case Status::loading: {
            auto *spinner = new LarkSpinner(28, &LarkColors::ink);
            spinner->setObjectName(QStringLiteral("transactionsSpinner"));
            auto *box = new QWidget;
            auto *around = new QHBoxLayout(box);
            around->setContentsMargins(32, 32, 32, 32);
            around->addWidget(spinner, 0, Qt::AlignCenter);
            m_statusColumn->addWidget(box);
            break;
        }
        case Status::failed: {
            m_statusColumn->addSpacing(12);
            auto *text = new LarkText(message, larkTextStyle(14, 400, {}, 1.4), &LarkColors::danger);
            text->setObjectName(QStringLiteral("transactionsError"));
            m_statusColumn->addWidget(text);
            m_statusColumn->addSpacing(12);
            LarkButtonConfig c;
            c.label = l10n(this).paywallRetry();
            c.onTap = std::move(retry);
            c.variant = LarkButtonVariant::secondary;
            c.size = LarkButtonSize::medium;
            c.expand = true;
            m_retry = new LarkButton(c);
            m_retry->setObjectName(QStringLiteral("transactionsRetry"));
            m_statusColumn->addWidget(m_retry);
            break;
        }
        case Status::empty: {
            m_statusColumn->addSpacing(12);
            auto *text = new LarkText(message, larkTextStyle(14, 400, {}, 1.45), &LarkColors::inkMuted);
            text->setObjectName(QStringLiteral("transactionsEmpty"));
            m_statusColumn->addWidget(new LarkCard(LarkCardConfig{text, QMargins(16, 16, 16, 16)}));
            break;
        }
        }
        return true;
    }

    // Null unless the failed status is the one on show.
    LarkButton *retry() const { return m_retry; }
    // The status block is made again on the next show (its texts changed language).
    void forget() { m_shownStatus.reset(); }

private:
    LarkText *m_title;
    LarkText *m_subtitle;
    QWidget *m_status;
    QVBoxLayout *m_statusColumn;
    LarkButton *m_retry = nullptr;
    // Empty before the first show and after forget(); either way the comparison in show() fails
    // and the block is built.
    std::optional<Status> m_shownStatus;
    QString m_shownMessage;
};

// The filter sheet: follows the page's holder, so a choice shows at once behind it and in it.
class FilterSheet : public View {
public:
    explicit FilterSheet(TransactionsCubit *cubit) : m_cubit(cubit)
    {
        setObjectName(QStringLiteral("transactionsFilterSheet"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 24);
        column->setSpacing(0);
        m_title = new LarkText;
        column->addWidget(m_title);
        column->addSpacing(12);
        auto *chips = new QWidget;
        auto *wrap = new WrapLayout(chips, 8, 8);
        wrap->setContentsMargins(0, 0, 0, 0);
        m_sales = new LarkChip;
        m_sales->setObjectName(QStringLiteral("filterSales"));
        m_all = new LarkChip;
        m_all->setObjectName(QStringLiteral("filterAllEvents"));
        wrap->addWidget(m_sales);
        wrap->addWidget(m_all);
        column->addWidget(chips);
        column->addSpacing(16);
        m_note = new LarkText;
        m_note->setObjectName(QStringLiteral("filterNote"));
        column->addWidget(m_note);
        // Without a holder there is nothing to follow, and refresh() returns before it sets a
        // text.
        if (cubit)
            connect(cubit, &TransactionsCubit::stateChanged, this, [this] { refresh(); });
        refresh();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }

protected:
    // Built before it joined the tree: the texts in scope are known now.
    void firstShown() override { refresh(); }
    void scopeChanged(std::type_index scope) override
    {
        View::scopeChanged(scope);
        refresh();
    }

private:
    // Runs from the constructor, on first show, on a change of scope and on each published state,
    // so it must be cheap to repeat: each widget is compared with its new content before it is
    // set.
    void refresh()
    {
        if (!m_cubit)
            return;
        const AppLocalizations &t = l10n(this);
        const TransactionsState &s = m_cubit->state();
        if (m_title->text() != t.txShow())
            m_title->setConfig(LarkTextConfig{
                .spans = {LarkTextSpan{t.txShow(), larkTextStyle(18, 700, -0.3, 1.25), &LarkColors::ink}}});
        // The chips keep these callbacks, so they hold a guarded pointer and do nothing once the
        // holder is gone. A tap on the chip already selected ends in emitState, which finds an
        // equal state and publishes nothing.
        QPointer<TransactionsCubit> cubit = m_cubit;
        const auto choose = [cubit](TransactionFilter filter) {
            return [cubit, filter] {
                if (cubit)
                    cubit->setFilter(filter);
            };
        };
        const LarkChipConfig sales{t.filterSales(), s.filter == TransactionFilter::sales, choose(TransactionFilter::sales)};
        const LarkChipConfig all{t.filterAllEvents(), s.filter == TransactionFilter::all, choose(TransactionFilter::all)};
        // Reconfigured only when changed: a chip that keeps its config keeps its focus and blend.
        if (m_sales->config().label != sales.label || m_sales->config().selected != sales.selected)
            m_sales->setConfig(sales);
        if (m_all->config().label != all.label || m_all->config().selected != all.selected)
            m_all->setConfig(all);
        // The note follows the data mode, not the filter, and so can change while the sheet is
        // open.
        const QString note = s.showTest ? t.txTestOn() : t.txTestOff();
        if (m_note->text() != note)
            m_note->setConfig(
                LarkTextConfig{.spans = {LarkTextSpan{note, larkTextStyle(13.5, 400, {}, 1.4), &LarkColors::inkMuted}}});
        // The note may now wrap to a different number of lines, so the parent layout is told to
        // ask for the height again.
        updateGeometry();
    }

    QPointer<TransactionsCubit> m_cubit;
    LarkText *m_title;
    LarkChip *m_sales;
    LarkChip *m_all;
    LarkText *m_note;
};

}  // namespace

// ---- helpers

QList<TransactionsScreen::Day> TransactionsScreen::groupByDay(const QList<AlertEvent> &visible)
{
    // One pass that compares each event only with the day before it, so the input must already be
    // in time order. Events dated the 5th, the 4th and the 5th again would give three days, not
    // two.
    QList<Day> days;
    QDate current;
    for (const AlertEvent &event : visible) {
        // Events carry local times; anything else is read in local time first.
        const QDate date = event.at.timeSpec() == Qt::LocalTime ? event.at.date() : event.at.toLocalTime().date();
        // The isEmpty test opens the first day, when current is still an invalid date.
        if (days.isEmpty() || date != current) {
            current = date;
            days.append(Day{QDateTime(date, QTime(0, 0)), {}, {}});
        }
        Day &day = days.last();
        day.events.append(event);
        // An event without an amount is still listed under its day but adds no currency to the
        // totals.
        if (!event.amount)
            continue;
        // A linear search over a list keeps the currencies in order of first appearance. Amounts
        // of 9.99 USD, 99000 VND and 14.98 USD give USD 24.97, then VND 99000.
        auto it = std::find_if(day.totals.begin(), day.totals.end(),
                               [&](const QPair<QString, double> &t) { return t.first == event.currency; });
        if (it == day.totals.end())
            day.totals.append({event.currency, *event.amount});
        else
            it->second += *event.amount;
    }
    return days;
}

QString TransactionsScreen::totalsText(const Day &day)
{
    QStringList parts;
    // Doubles seldom cancel exactly: 0.3 - 0.1 - 0.2 leaves about -2.8e-17, which is below the
    // 1e-9 limit and so is shown as plain 0.
    for (const auto &[currency, sum] : day.totals) {
        // A sale and its refund cancel out; rounding noise must not read as "-US$0.00".
        const double shown = std::fabs(sum) < 1e-9 ? 0.0 : sum;
        parts << formatMoney(shown, currency);
    }
    return parts.join(kScreenDot);
}

QString TransactionsScreen::subtitle(const AppLocalizations &t, const TransactionsState &state, int count,
                                     const QDateTime &now)
{
    QStringList parts;
    // One has its own text, so the plural form is used for 0 and for 2 upwards.
    if (state.filter == TransactionFilter::sales)
        parts << (count == 1 ? t.txSaleCountOne() : t.txSaleCount(count));
    else
        parts << (count == 1 ? t.txEventCountOne() : t.txEventCount(count));
    if (state.showTest)
        parts << t.txInclTest();
    // A failure with history on show takes the place of the sync time, even if an earlier load set
    // one. With no history this part is left to the header's failed status, and before the first
    // sync it is absent.
    if (state.error && !state.history.isEmpty())
        parts << t.txOfflineSaved();
    else if (state.syncedAt)
        parts << t.syncedAgo(timeAgo(t, state.syncedAt, now));
    return parts.join(kScreenDot);
}

// The event and id are taken by value because the coroutine can outlive the caller's references
// while the detail page is open.
QCoro::Task<void> showTransactionDetail(QWidget *context, AlertEvent event, QString workspaceId,
                                        plugins::PreferenceStore *store)
{
    NotificationDetailArgs args;
    args.event = std::move(event);
    args.workspaceId = std::move(workspaceId);
    QCoro::Task<void> opening = NotificationDetailScreen::open(context, std::move(args), store);
    co_await std::move(opening);
}

// ---- the page

TransactionsScreen::TransactionsScreen(QString workspaceId, WorkspaceService *service, plugins::PreferenceStore *store,
                                       QWidget *parent)
    : View(parent)
{
    if (!service) {
        // Nobody handed a client down: the page makes and closes its own.
        try {
            // If this throws, service stays null and the page is still built: the holder can show
            // stored history, and its load reports the missing client as an error.
            m_ownService = std::make_unique<WorkspaceService>();
            service = m_ownService.get();
        } catch (...) {
            DebugLogger::cubitError(QStringLiteral("transactions: no workspace client: ")
                                    + LoadFailure::text(std::current_exception()));
        }
    }
    WorkspaceServiceScope::provide(this, service);
    m_cubit = new TransactionsCubit(service, std::move(workspaceId), this, store);
    // Built before the load starts, so the view is already connected when the first state is
    // published.
    build(store);
    fireAndForget(m_cubit->load(), QStringLiteral("Transactions load"));
}

TransactionsScreen::TransactionsScreen(TransactionsCubit *cubit, QWidget *parent) : View(parent), m_cubit(cubit)
{
    // Becoming the parent is what takes ownership. The holder must not be null, as it is used here
    // and in the destructor without a check.
    m_cubit->setParent(this);
    build(nullptr);
}

TransactionsScreen::~TransactionsScreen()
{
    // The holder is a child object, deleted by the QObject base after m_ownService has gone.
    // Closing it first makes a load that resumes in between stop before it publishes or goes on to
    // its next step.
    m_cubit->close();
    if (m_ownService)
        m_ownService->dispose();
}

void TransactionsScreen::build(plugins::PreferenceStore *store)
{
    setObjectName(QStringLiteral("transactionsScreen"));
    StateProvider::provide(this, m_cubit);
    m_view = new TransactionsView(m_cubit, store);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

QCoro::Task<void> TransactionsScreen::open(QWidget *context, QString workspaceId, WorkspaceService *api,
                                           plugins::PreferenceStore *store)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    // Looked up now, while the context is at hand; the route's builder then works from captured
    // values and doesn't need the context.
    WorkspaceService *service = api ? api : WorkspaceServiceScope::of(context);
    // If the store is deleted before the page is built, the guard yields null, which stands for
    // the app-wide store.
    QPointer<plugins::PreferenceStore> given(store);
    QCoro::Task<QVariant> pushing = nav->push(Route::page(
        [id = std::move(workspaceId), service, given] { return new TransactionsScreen(id, service, given.data()); },
        QStringLiteral("transactions")));
    co_await std::move(pushing);
}

// ---- the view

TransactionsView::TransactionsView(TransactionsCubit *cubit, plugins::PreferenceStore *store, QWidget *parent)
    : View(parent), m_cubit(cubit), m_store(store)
{
    setObjectName(QStringLiteral("transactionsView"));
    LarkBarButtonConfig filter;
    filter.icon = QStringLiteral("filter_list_rounded");
    filter.onTap = [this] { fireAndForget(showFilter(), QStringLiteral("Transactions filter")); };
    m_filter = new LarkBarButton(filter);
    m_filter->setObjectName(QStringLiteral("transactionsFilter"));
    LarkAppBarConfig bar;
    bar.leading = LarkBarButton::back(this);
    bar.actions = {m_filter};
    m_bar = new LarkAppBar(bar);

    m_list = new TransactionList;
    m_list->setHeader(new TransactionsHeader);
    // The list reports an activated row with its event; the workspace id is read from the holder
    // at that moment.
    m_list->setOnActivate([this](const AlertEvent &event) {
        if (!m_cubit)
            return;
        fireAndForget(showTransactionDetail(this, event, m_cubit->workspaceId(), m_store.data()),
                     QStringLiteral("Transaction detail"));
    });
    // The refresh callback guards the holder by itself instead of going through the view. It
    // awaits the load, so the refresh task finishes together with it.
    QPointer<TransactionsCubit> holder(cubit);
    m_refresh = new PullToRefresh(m_list, [holder]() -> QCoro::Task<void> {
        if (holder)
            co_await holder->load();
    });
    m_refresh->setStrokeWidth(2.5);

    LarkScaffoldConfig page;
    page.body = m_refresh;
    page.topBar = m_bar;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LarkScaffold(page));

    if (cubit)
        connect(cubit, &TransactionsCubit::stateChanged, this, [this] { render(); });
    // The refresh indicator is given its colours explicitly, so they are set again whenever the
    // theme changes.
    followTheme(this, [this] {
        const LarkColors c = lark(this);
        m_refresh->setColors(c.ink, c.fill);
    });
    // The holder may already have a state and never publish another, as with a fixture, so the
    // first picture can't wait for the signal.
    render();
}

// Built before it joined the tree: the texts in scope are known now.
void TransactionsView::firstShown()
{
    render(true);
}

void TransactionsView::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // Texts change what every row says; other scopes only repaint.
    if (Scope<L10nContext>::concerns(scope))
        render(true);
    const LarkColors c = lark(this);
    m_refresh->setColors(c.ink, c.fill);
}

void TransactionsView::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the page and is used up here; other keys go on to the base class.
    if (Navigator::popOnEscape(this, event))
        return;
    View::keyPressEvent(event);
}

void TransactionsView::render(bool relabel)
{
    if (!m_cubit)
        return;
    const AppLocalizations &t = l10n(this);
    const TransactionsState &s = m_cubit->state();
    const QList<AlertEvent> visible = s.visible();
    // The "ago" part is measured against the clock at this moment, so it moves on only when
    // render() runs again.
    m_subtitle = TransactionsScreen::subtitle(t, s, int(visible.size()));

    // The cast relies on the constructor having installed a TransactionsHeader; another header
    // type would break it.
    auto *header = static_cast<TransactionsHeader *>(m_list->header());
    // Status and message can be the same after a change of language while the button's label is
    // not, so the remembered status is dropped to force a rebuild.
    if (relabel)
        header->forget();
    TransactionsHeader::Status status = TransactionsHeader::Status::none;
    QString message;
    // Maps the load status to what the header shows. A ready state that carries an error shows no
    // failure block, as the subtitle already says the list is a saved one.
    switch (s.status) {
    case LoadStatus::loading:
        status = TransactionsHeader::Status::loading;
        break;
    case LoadStatus::error:
    case LoadStatus::signedOut:
        status = TransactionsHeader::Status::failed;
        message = s.error.value_or(t.somethingWentWrong());
        break;
    case LoadStatus::ready:
        // Visible events depend on the filter, so this can be reached with history present; the
        // message therefore names the filter in use.
        if (visible.isEmpty()) {
            status = TransactionsHeader::Status::empty;
            message = s.filter == TransactionFilter::sales ? t.txEmptySales() : t.txEmptyAll();
        }
        break;
    }
    QPointer<TransactionsCubit> holder(m_cubit);
    // The list is told of a header change only when show() reports one, which spares a new layout
    // on states that leave the header alone.
    if (header->show(t.txTitle(), m_subtitle, status, message, [holder] {
            if (holder)
                fireAndForget(holder->load(), QStringLiteral("Transactions retry"));
        }))
        m_list->headerChanged();

    // Stays empty unless the status is ready, so a loading or failed state clears the rows.
    QList<TransactionsScreen::Day> days;
    if (s.status == LoadStatus::ready && !visible.isEmpty())
        days = TransactionsScreen::groupByDay(visible);
    // Equal days are not set again, so a state that differs only in its error or sync time leaves
    // the rows untouched. A relabel sets them regardless, because the rows' texts change while the
    // data does not.
    if (relabel || days != m_days) {
        m_days = days;
        m_list->setDays(std::move(days));
    }
}

QCoro::Task<void> TransactionsView::showFilter()
{
    // The sheet gets the same holder as the page, so its choices arrive through stateChanged and
    // nothing has to be read from the sheet's result.
    QCoro::Task<QVariant> showing = showLarkSheet(this, new FilterSheet(m_cubit.data()));
    co_await std::move(showing);
}
