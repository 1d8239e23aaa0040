/*
 * Sets up stored state, a fake server and a window for tests of the sales pages. A test fills
 * SalesPrefs, whose text() becomes the preference file that SalesRig starts from; the rig then
 * puts the workspace API on its backend and initialises the push side last. After that, workspaces
 * can be added, and the disk and the request log read back. PageWindow does not depend on the rig:
 * it shows a navigator with an empty first page, and tests read the page on top through top().
 */
#pragma once
// A themed window with a root navigator and a snack host whose first page opens the sales pages, over
// the push rig (real preference file, fake backend, account token) with the workspace API on it.

#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "data/models/alert_event.h"
#include "data/services/account_sales_data.h"
#include "data/services/push_inbox_store.h"
#include "data/services/push_rig.h"
#include "data/services/transaction_history_store.h"
#include "support/fake_workspace_api.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>
#include <memory>

namespace {

struct SalesPrefs {
    // Keyed by workspace id. An entry with an empty list is still written, unlike empty names or
    // an empty inbox, whose keys are left out.
    QMap<QString, QList<AlertEvent>> histories{};
    QJsonObject names{};
    QList<PushMessage> inbox{};

    // Each value is encoded to a string of its own and stored in the outer object, so the
    // histories and names are JSON text inside JSON.
    QByteArray text() const
    {
        QJsonObject o;
        for (auto it = histories.begin(); it != histories.end(); ++it)
            o.insert(TransactionHistoryStore::kKeyPrefix + it.key(),
                     QString::fromUtf8(TransactionHistoryStore::encode(it.value())));
        if (!names.isEmpty())
            o.insert(AccountSalesData::kWorkspacesKey,
                     QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact)));
        if (!inbox.isEmpty())
            o.insert(PushInboxStore::kKey, PushInboxStore::encode(inbox));
        o.insert("push_enabled", true);
        return QJsonDocument(o).toJson();
    }
};

struct SalesRig {
    // The default account is the token the API is told to require below; pass another one, or
    // nullopt, for an account that does not match it.
    explicit SalesRig(const SalesPrefs &prefs = {}, std::optional<QString> account = QStringLiteral("tok-acct-1"))
        : push({prefs.text(), true, true, account})
    {
        api = std::make_unique<FakeWorkspaceApi>(push.backend);
        api->requireToken(QStringLiteral("tok-acct-1"));
        // Comes last, so the API and its token rule are in place before the push side starts.
        push.init();
    }

    void addWorkspace(const QString &id, const QString &name, const QList<AlertEvent> &events)
    {
        api->addWorkspace(QJsonObject{{"id", id}, {"name", name}});
        QJsonArray list;
        for (const AlertEvent &e : events)
            list.append(e.toJson());
        api->setEvents(id, list);
    }

    // Reads the file and not the store's memory, so it shows what was really saved, in stored
    // order.
    QStringList storedIds(const QString &workspaceId) const
    {
        QStringList out;
        const QString text = push.prefs.onDisk().value(TransactionHistoryStore::kKeyPrefix + workspaceId).toString();
        for (const AlertEvent &e : TransactionHistoryStore::decode(text).events)
            out << e.id;
        return out;
    }

    // A running total since the rig was built; compare two readings to see whether a step fetched.
    int eventRequests(const QString &workspaceId) const
    {
        return int(push.backend.requests("GET", FakeWorkspaceApi::route("/workspaces/" + workspaceId + "/events")).size());
    }

    plugins::PreferenceStore *store() const { return push.prefs.store.get(); }

    // Declared before the API, which is built on its backend, so it is destroyed after it.
    PushRig push;
    std::unique_ptr<FakeWorkspaceApi> api;
};

struct PageWindow {
    QWidget window;
    Navigator *nav = nullptr;
    QWidget *home = nullptr;

    explicit PageWindow(QSize size = QSize(900, 900), Brightness brightness = Brightness::light)
    {
        window.resize(size);
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(size), {}, {}, {}});
        Scope<ThemeData>::attach(&window, LarkTheme::of(brightness));
        L10nContext::attach(&window, Locale(QStringLiteral("en")));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&window);
        layout->addWidget(nav);
        OverlayHost::install(&window);
        // The builder captures this, so the PageWindow must stay where it was created.
        QCoro::Task<QVariant> first = nav->push(Route::page([this] { return home = new QWidget; }));
        Q_UNUSED(first);
        window.show();
        QCoreApplication::processEvents();
    }

    // Runs before the members are destroyed, so queued events still find the window and navigator
    // alive.
    ~PageWindow() { QCoreApplication::processEvents(); }

    template <typename Page>
    Page *top() const
    {
        Route *route = nav->currentRoute();
        // Null both when there is no route and when the page on top is of another type.
        return route ? qobject_cast<Page *>(route->content()) : nullptr;
    }
};

}  // namespace
