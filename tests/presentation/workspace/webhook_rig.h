/*
 * Points process-wide state (the shared secure store, the preferences and the current DotEnv) at
 * test values, then runs a WorkspaceService against a fake API and shows it in a window. A test
 * builds Backend first and hands its service to Window, which takes it as a raw pointer. The
 * detail object of w1 is the state tests change: setHook and removeHook read it, edit a copy and
 * put it back whole, hook reads one entry, and puts lists the updates that arrived. Window's
 * helpers look up the current toast, dialog or page at each call, so they follow navigation.
 */
#pragma once
// Shared by the webhook screen, wizard and watch tests: the loopback workspace backend with one
// workspace and three webhooks, and a window with a navigator, a toast host and the service in scope.

#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_toast.h"
#include "core/dot_env.h"
#include "data/services/auth_service.h"
#include "data/services/workspace_service.h"
#include "plugins/client/memory_secure_store.h"
#include "presentation/workspace/workspace_cubit.h"
#include "presentation/sales_common/workspace_service_scope.h"
#include "support/await_sync.h"
#include "support/fake_backend.h"
#include "support/fake_workspace_api.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/state_provider.h"

#include <QJsonArray>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace webhookrig {

inline const QString kToken = QStringLiteral("tok-wh");

// The webhookCount is whatever the caller passes; it is not computed from the webhooks array of
// the detail.
inline QJsonObject workspaceJson(const QString &id, const QString &name, int webhooks = 3)
{
    return {{"id", id}, {"name", name}, {"webhookCount", webhooks}};
}

// Derives the secret and both URLs from the id, so a test can predict them: for "hc" both URL
// paths end in "hc", and the token in pubsubUrl equals the secret field.
inline QJsonObject hookJson(const QString &id, const QString &kind, const QString &name)
{
    return {{"id", id},
            {"kind", kind},
            {"name", name},
            {"secret", "whsec_" + id},
            {"url", "https://hooks.example.test/in/" + id},
            {"pubsubUrl", "https://hooks.example.test/pubsub/" + id + "?token=whsec_" + id},
            {"enabled", true},
            {"events", QJsonArray()},
            {"eventCount", 0}};
}

struct Backend {
    // The order matters. The in-memory store must be installed before the token is written through
    // shared(), and the backend must be started before its base URL goes into DotEnv, which is set
    // before the service is constructed. The token written last is the same kToken the fake API
    // requires.
    explicit Backend(bool canManage = true)
    {
        plugins::SecureStore::setShared(std::make_unique<plugins::MemorySecureStore>());
        AuthService::usePreferences(nullptr);
        QVERIFY(backend.start());
        api = std::make_unique<FakeWorkspaceApi>(backend);
        api->requireToken(kToken);
        api->addWorkspace(workspaceJson("w1", "Pebble Apps"));
        api->setDetail("w1", detailJson(canManage));
        api->setEvents("w1", QJsonArray());
        DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + backend.baseUrl().toString() + "\n"));
        service = std::make_unique<WorkspaceService>();
        awaitSync(plugins::SecureStore::shared().write(AuthService::kTokenKey, kToken));
    }

    // The role and the canManage flag follow the one argument, so they cannot disagree: true gives
    // "owner", false gives "member".
    static QJsonObject detailJson(bool canManage)
    {
        return QJsonObject{
            {"workspace", workspaceJson("w1", "Pebble Apps")},
            {"role", canManage ? "owner" : "member"},
            {"canManage", canManage},
            {"fcmConfigured", true},
            {"webhooks", QJsonArray{hookJson("hc", "custom", "Custom JSON · Pebble"),
                                    hookJson("hr", "revenuecat", "RevenueCat · Pebble"),
                                    hookJson("hg", "googleplay", "Google Play · Pebble"),
                                    hookJson("hx", "zapier", "Zapier")}},
            {"devices", QJsonArray{QJsonObject{{"id", "d1"}, {"code", "ABC"}}}},
            {"revenueCatEvents", QJsonObject{{"INITIAL_PURCHASE", "Purchase"}, {"RENEWAL", "Renewal"},
                                             {"CANCELLATION", "Cancellation"}}},
            {"googlePlayEvents", QJsonObject{{"SUBSCRIPTION_PURCHASED", "Purchased"}}},
        };
    }

    // The webhook as the backend holds it now.
    QJsonObject hook(const QString &id) const
    {
        for (const QJsonValue &h : api->detail("w1").value("webhooks").toArray())
            if (h.toObject().value("id").toString() == id)
                return h.toObject();
        // An unknown id gives an empty object, so reading a field from it yields an undefined
        // value rather than a crash.
        return {};
    }
    // Merges the given fields into the matching webhook. Keys not named keep their value, while a
    // nested object or array is replaced as a whole.
    void setHook(const QString &id, const QJsonObject &fields)
    {
        QJsonObject detail = api->detail("w1");
        QJsonArray hooks = detail.value("webhooks").toArray();
        for (int i = 0; i < hooks.size(); ++i) {
            QJsonObject h = hooks[i].toObject();
            if (h.value("id").toString() != id)
                continue;
            for (auto it = fields.begin(); it != fields.end(); ++it)
                h.insert(it.key(), it.value());
            // The object and the array are copies, so the change must be written back at each
            // level: object into array, array into detail, detail into the API.
            hooks[i] = h;
        }
        detail.insert("webhooks", hooks);
        api->setDetail("w1", detail);
    }
    void removeHook(const QString &id)
    {
        QJsonObject detail = api->detail("w1");
        QJsonArray hooks;
        for (const QJsonValue &h : detail.value("webhooks").toArray())
            if (h.toObject().value("id").toString() != id)
                hooks.append(h);
        detail.insert("webhooks", hooks);
        api->setDetail("w1", detail);
    }
    // The PUT requests recorded for this webhook's own route; an empty list means no update was
    // sent.
    QList<FakeBackend::Request> puts(const QString &hookId) const
    {
        return backend.requests("PUT", FakeWorkspaceApi::route("/workspaces/w1/webhooks/" + hookId));
    }

    // Members are destroyed in reverse order, so the service goes first, then the API built on the
    // backend, and the backend last. Keep this declaration order.
    FakeBackend backend;
    std::unique_ptr<FakeWorkspaceApi> api;
    std::unique_ptr<WorkspaceService> service;
};

// A window of the given size with a navigator whose first page provides the service (and a holder,
// when given), and a toast host.
struct Window {
    // The service and the cubit are passed as raw pointers and not owned here, so both must
    // outlive the window.
    Window(WorkspaceService *service, QSize size = QSize(1016, 760), WorkspaceCubit *cubit = nullptr)
    {
        root.resize(size);
        // Metrics are attached to the root before the navigator and its first page are created,
        // with the same size as the window.
        ScreenMetrics::attach(&root, ScreenMetrics{QSizeF(size), {}, {}, {}});
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&root);
        column->addWidget(nav);
        OverlayHost::install(&root);
        QCoro::Task<QVariant> first = nav->push(Route::page([this, service, cubit] {
            home = new QWidget;
            WorkspaceServiceScope::provide(home, service);
            if (cubit)
                StateProvider::provide(home, cubit);
            return home;
        }));
        Q_UNUSED(first);
        root.show();
        // Delivers the events queued by showing the window, so a test starts with them handled.
        QCoreApplication::processEvents();
    }

    // Message of the toast now showing, or a null string when there is none or the current snack
    // is another kind of widget.
    QString toast() const
    {
        auto *view = qobject_cast<LarkToastView *>(OverlayHost::of(&root)->currentSnack());
        return view ? view->message() : QString();
    }
    // Falls back to info when no toast is showing, so a check for info should be paired with one
    // on toast().
    LarkToastType toastType() const
    {
        auto *view = qobject_cast<LarkToastView *>(OverlayHost::of(&root)->currentSnack());
        return view ? view->type() : LarkToastType::info;
    }
    // Non-null only when the top route's content is an alert dialog that is also visible.
    LarkAlertDialog *dialog() const
    {
        Route *top = nav->currentRoute();
        auto *d = top ? qobject_cast<LarkAlertDialog *>(top->content()) : nullptr;
        return d && d->isVisible() ? d : nullptr;
    }
    // Answers the open confirmation: its action (yes) or "Cancel".
    bool answer(bool yes) const
    {
        // The dialog may open some turns after the action that asks for it, so this spins the
        // event loop until it appears or the wait times out.
        if (!QTest::qWaitFor([this] { return dialog() != nullptr; }))
            return false;
        // Button 0 is cancel and button 1 is the action. With too few buttons, value() gives null
        // and the answer is false.
        QWidget *button = dialog()->actionButtons().value(yes ? 1 : 0);
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return true;
    }
    // Content of the top route as T, or null when there is no route or it holds another type. T
    // must be a QObject class with its own Q_OBJECT for the cast to tell it apart.
    template <typename T>
    T *top() const
    {
        Route *r = nav->currentRoute();
        return r ? qobject_cast<T *>(r->content()) : nullptr;
    }

    QWidget root;
    Navigator *nav = nullptr;
    QWidget *home = nullptr;
};

// A null widget fails the test but returns only from this helper; the calling test function goes
// on to its next statement.
inline void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

}  // namespace webhookrig
