/*
 * Shows a row whose tap leads to a workspace page, and runs that tap as a coroutine. The tap
 * reaches open() through the config's onTap; open() lists the workspaces with a client of its own,
 * falls back to saved names if that fails, then picks what to show. m_busy links the two halves:
 * open() changes it through setBusy(), and refresh() turns it into a spinner or a chevron. The
 * tile can be deleted during a wait, so open() touches members afterwards only while its QPointer
 * still holds.
 */
#include "presentation/transactions/transactions_settings_tile.h"

#include "core/debug_logger.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_spinner.h"
#include "core/l10n_context.h"
#include "data/models/workspace.h"
#include "data/services/workspace_service.h"
#include "presentation/notifications/notifications_cubit.h"
#include "presentation/transactions/pick_workspace.h"
#include "presentation/transactions/transactions_screen.h"
#include "presentation/sales_common/load_failure.h"
#include "presentation/workspace/workspaces_screen.h"
#include "toolkit/fire_and_forget.h"

#include <memory>

TransactionsSettingsTile::TransactionsSettingsTile(QWidget *parent) : StyledTile({}, parent)
{
    setObjectName(QStringLiteral("transactionsTile"));
    refresh();
}

// Built before it joined the tree: the texts in scope are known now.
void TransactionsSettingsTile::firstShown()
{
    StyledTile::firstShown();
    refresh();
}

void TransactionsSettingsTile::scopeChanged(std::type_index scope)
{
    StyledTile::scopeChanged(scope);
    refresh();
}

void TransactionsSettingsTile::refresh()
{
    const AppLocalizations &t = l10n(this);
    // The look on show is read back from the trailing widget's object name, so no second flag has
    // to be kept in step with it.
    const bool wasBusy = config().trailing && config().trailing->objectName() == QLatin1String("transactionsTileBusy");
    // Each rebuild creates a new trailing widget, so unchanged texts and an unchanged busy look
    // end here. The first call has no trailing widget yet and goes on.
    if (config().title == t.txTitle() && config().subtitle == t.wsTransactionsSubtitle() && config().trailing
        && wasBusy == m_busy)
        return;
    StyledTileConfig c;
    c.icon = QStringLiteral("receipt_long_rounded");
    c.title = t.txTitle();
    c.subtitle = t.wsTransactionsSubtitle();
    if (m_busy) {
        auto *spinner = new LarkSpinner(18, &LarkColors::inkMuted);
        spinner->setObjectName(QStringLiteral("transactionsTileBusy"));
        c.trailing = spinner;
    } else {
        c.trailing = new LarkIcon(QStringLiteral("chevron_right_rounded"),
                                  24, &LarkColors::inkSubtle);
    }
    c.onTap = [this] { fireAndForget(open(), QStringLiteral("Transactions entry")); };
    setConfig(c);
}

void TransactionsSettingsTile::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    // The row is redrawn before the signal, so listeners already find the new look.
    refresh();
    emit busyChanged(busy);
}

QCoro::Task<void> TransactionsSettingsTile::open()
{
    if (m_busy)
        co_return;
    // What the run needs later is copied into locals now, because the members are gone if the tile
    // is deleted while the list loads.
    QPointer<TransactionsSettingsTile> self(this);
    QPointer<plugins::PreferenceStore> store = m_store;
    const std::chrono::milliseconds listTimeout = m_listTimeout;
    setBusy(true);

    std::unique_ptr<WorkspaceService> service;
    // The run's client is closed however the run ends.
    struct Closer {
        // A reference, since the client is made later. The closer is declared after the pointer
        // and so destroyed first, while the client still exists.
        std::unique_ptr<WorkspaceService> &service;
        ~Closer()
        {
            if (service)
                service->dispose();
        }
    } closer{service};

    try {
        QList<Workspace> workspaces;
        bool listFailed = false;
        try {
            service = std::make_unique<WorkspaceService>();
            service->setTimeout(listTimeout);
            QCoro::Task<QList<Workspace>> listing = service->list();
            workspaces = co_await std::move(listing);
        } catch (...) {
            DebugLogger::cubitError(QStringLiteral("transactions entry: list failed: ")
                                    + LoadFailure::text(std::current_exception()));
            // A handler cannot contain co_await, so the failure is only noted here and the saved
            // names are read below.
            listFailed = true;
        }
        if (listFailed) {
            QCoro::Task<NotificationsCubit::Names> reading = NotificationsCubit::savedWorkspaces(store.data());
            const NotificationsCubit::Names saved = co_await std::move(reading);
            workspaces.clear();
            for (auto it = saved.begin(); it != saved.end(); ++it) {
                Workspace w;
                w.id = it.key();
                w.name = it.value();
                workspaces.append(w);
            }
        }
        // The short limit was for the list alone; the page gets the client with its usual one.
        if (service)
            service->setTimeout(WorkspaceService::kTimeout);
        if (!self)
            co_return;
        setBusy(false);

        std::optional<Workspace> chosen;
        if (workspaces.size() == 1) {
            chosen = workspaces.first();
        } else if (workspaces.size() > 1) {
            QCoro::Task<std::optional<Workspace>> picking = pickWorkspace(this, workspaces);
            chosen = co_await std::move(picking);
        }
        if (!self)
            co_return;
        if (workspaces.isEmpty()) {
            QCoro::Task<void> listing = WorkspacesScreen::open(this);
            co_await std::move(listing);
        } else if (chosen) {
            // Waiting until the page is done keeps the client alive: the page has a raw pointer,
            // and the closer disposes the client when this coroutine ends.
            QCoro::Task<void> showing = TransactionsScreen::open(this, chosen->id, service.get(), store.data());
            co_await std::move(showing);
        }
    } catch (...) {
        DebugLogger::cubitError(QStringLiteral("transactions entry failed: ") + LoadFailure::text(std::current_exception()));
    }
    // An exception before the setBusy(false) above, such as one from reading the saved names,
    // would otherwise leave the spinner turning.
    if (self && self->m_busy)
        self->setBusy(false);
}
