#pragma once
// One workspace's store events as a history: a big title, a one-line summary, and the events under
// their local day with each day's per-currency totals; a filter sheet switches between sales and all
// events, and a row opens the notification detail. The page owns its TransactionsCubit (loaded at
// once, again on pull-to-refresh and Retry) but not the workspace client it was given. It is rebuilt
// on every state the holder publishes and when the texts or theme in scope change.

#include "data/models/alert_event.h"
#include "presentation/transactions/transactions_state.h"
#include "plugins/client/preference_store.h"
#include "toolkit/view.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <memory>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class LarkAppBar;
class LarkBarButton;
class PullToRefresh;
class TransactionList;
class TransactionsCubit;
class TransactionsView;
class WorkspaceService;

class TransactionsScreen : public View {
    Q_OBJECT
public:
    static constexpr qreal kMaxWidth = 760;

    // How the one list paints a day's heading and an event's row (transaction_list.h).
    class DaySection;
    class TransactionRow;

    // One local day of the list and its events, in the order of the visible events.
    struct Day {
        QDateTime day;  // local midnight
        QList<AlertEvent> events;
        // Currency code (as the events hold it) to the sum of the amounts, in order of first
        // appearance; an amount of 0 counts.
        QList<QPair<QString, double>> totals;

        bool operator==(const Day &) const = default;
    };

    // Consecutive events of one local calendar day form a day; with events newest first the days run
    // newest first.
    static QList<Day> groupByDay(const QList<AlertEvent> &visible);
    // "US$24.97 · 99,000₫"; empty when no event of the day has an amount.
    static QString totalsText(const Day &day);
    // "3 sales · incl. test data · synced 5m ago".
    static QString subtitle(const AppLocalizations &texts, const TransactionsState &state, int visibleCount,
                            const QDateTime &now = QDateTime::currentDateTime());

    // Makes its holder over the client (not owned) and starts its load. A null store means the
    // app-wide one (tests give their own).
    TransactionsScreen(QString workspaceId, WorkspaceService *service, plugins::PreferenceStore *store = nullptr,
                       QWidget *parent = nullptr);
    // Shows the given holder as it is, without loading (the gallery's fixtures); takes ownership.
    explicit TransactionsScreen(TransactionsCubit *cubit, QWidget *parent = nullptr);
    ~TransactionsScreen() override;

    // Pushes the page on the context's navigator with the given client, else the one a view above
    // the context provides; completes when the page is closed.
    static QCoro::Task<void> open(QWidget *context, QString workspaceId, WorkspaceService *api = nullptr,
                                  plugins::PreferenceStore *store = nullptr);

    TransactionsCubit *cubit() const { return m_cubit; }
    TransactionsView *view() const { return m_view; }

private:
    void build(plugins::PreferenceStore *store);

    TransactionsCubit *m_cubit = nullptr;
    TransactionsView *m_view = nullptr;
    std::unique_ptr<WorkspaceService> m_ownService;  // only when nobody provided one
};

// Opens the notification detail page for the event of the workspace, without a workspace name
// (the page finds the saved one itself).
// A null store means the app-wide one (tests give their own).
QCoro::Task<void> showTransactionDetail(QWidget *context, AlertEvent event, QString workspaceId,
                                        plugins::PreferenceStore *store = nullptr);

// The page body: bar, pull-to-refresh and the one list of the page, following the holder.
class TransactionsView : public View {
    Q_OBJECT
public:
    // The store goes on to the detail pages it opens (null: the app-wide one).
    explicit TransactionsView(TransactionsCubit *cubit, plugins::PreferenceStore *store = nullptr,
                              QWidget *parent = nullptr);

    LarkAppBar *appBar() const { return m_bar; }
    LarkBarButton *filterAction() const { return m_filter; }
    PullToRefresh *refresher() const { return m_refresh; }
    TransactionList *list() const { return m_list; }
    // The days as shown now.
    const QList<TransactionsScreen::Day> &days() const { return m_days; }
    QString shownSubtitle() const { return m_subtitle; }

    // Opens the filter sheet over the page; completes when it closes.
    QCoro::Task<void> showFilter();

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void render(bool relabel = false);

    QPointer<TransactionsCubit> m_cubit;
    QPointer<plugins::PreferenceStore> m_store;
    LarkAppBar *m_bar = nullptr;
    LarkBarButton *m_filter = nullptr;
    PullToRefresh *m_refresh = nullptr;
    TransactionList *m_list = nullptr;
    QList<TransactionsScreen::Day> m_days;
    QString m_subtitle;
};
