/*
 * Fills the fake backend with invented accounts, workspaces, events and products, so the app has
 * something to show. fill() first registers the sign-in and pairing answers, then builds the
 * workspaces in a local list and hands each over as a summary, a detail and an event list, and
 * last sets the store's products. Times are counted back from the moment passed in, and the events
 * come from a small generator seeded by a prefix. Ids repeated between events, webhooks and
 * pairing answers have to stay equal by hand.
 */
#include "sample_data.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace sample {

namespace {

// One app on one store. products and prices run in parallel: the same index picks the name and its
// price, so both lists need the same length.
struct App {
    QString name;
    QString id;
    QString store;
    QStringList products;
    QList<double> prices;
};

// The sign multiplies the price: 1 for income, -1 for a refund.
struct Kind {
    const char *type;
    const char *label;
    double sign;  // 0: no amount
};

// Entries are drawn evenly, so repeating one raises its share: a renewal is three of the ten, a
// purchase two.
const Kind kKinds[] = {
    {"INITIAL_PURCHASE", "Purchase", 1},  {"RENEWAL", "Renewal", 1},         {"RENEWAL", "Renewal", 1},
    {"TRIAL_STARTED", "Trial", 0},        {"NON_RENEWING_PURCHASE", "Product sale", 1},
    {"CANCELLATION", "Cancelled", 0},     {"REFUND", "Refund", -1},          {"BILLING_ISSUE", "Billing issue", 0},
    {"INITIAL_PURCHASE", "Purchase", 1},  {"RENEWAL", "Renewal", 1},
};
const char *const kCountries[] = {"US", "VN", "GB", "DE", "JP", "FR", "CA", "AU", "BR", "IN", "KR", "EG"};

// Converted to UTC first, so each string ends in Z whatever zone the input was in.
QString iso(const QDateTime &t) { return t.toUTC().toString(Qt::ISODateWithMs); }

QJsonObject webhook(const QString &id, const QString &name, const QString &kind, qint64 count, const QDateTime &last,
                    const QString &package = {})
{
    // The live count leaves out a tenth, rounded down by integer division: 180 gives 162, and 45
    // gives 41.
    QJsonObject hook{{"id", id},
                     {"name", name},
                     {"kind", kind},
                     {"secret", QStringLiteral("whsec_%1_4f9a1c").arg(id)},
                     {"url", QStringLiteral("https://hooks.example.test/%1").arg(id)},
                     {"enabled", true},
                     {"includeSandbox", kind == QLatin1String("revenuecat")},
                     {"events", QJsonArray()},
                     {"eventCount", count},
                     {"lastEventAt", iso(last)},
                     {"liveEventCount", count - count / 10},
                     {"liveLastEventAt", iso(last)}};
    // Without a package these keys are absent, not empty.
    if (!package.isEmpty()) {
        hook.insert("packageName", package);
        hook.insert("playServiceAccount", true);
        hook.insert("playServiceAccountEmail", "alerts@tidepool-timer.iam.example.test");
        hook.insert("pubsubUrl", QStringLiteral("https://hooks.example.test/%1/pubsub").arg(id));
    }
    return hook;
}

// The code is the id in capitals: dev_mac becomes DEV_MAC.
QJsonObject device(const QString &id, const QString &label, const QString &platform, const QDateTime &seen)
{
    return QJsonObject{{"id", id}, {"code", id.toUpper()}, {"label", label}, {"platform", platform},
                       {"lastSeenAt", iso(seen)}, {"userAlerts", true}};
}

// `count` events of one workspace, newest first, spread over the last 60 days.
QJsonArray events(const QString &prefix, const QString &sourceId, const QString &sourceName, const QList<App> &apps,
                  int count, const QDateTime &now)
{
    QJsonArray out;
    // Mixing in the prefix gives each workspace its own sequence. Each draw advances the shared
    // seed, so adding or moving one changes the choices after it.
    quint32 seed = 2166136261u ^ quint32(qHash(prefix));
    // Relies on unsigned arithmetic wrapping at 32 bits. The low 8 bits are dropped because they
    // repeat soonest in this kind of generator. What remains is below 1 << 24, the largest useful
    // range; a range of 0 would divide by zero.
    auto next = [&seed](quint32 range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    QDateTime at = now.addSecs(-7 * 60);
    // Each pass steps back in time, at least 20 minutes and under 3 h 20 min for the first forty
    // events, then up to 9 h 20 min. The array therefore runs newest first, which fill() relies
    // on.
    for (int i = 0; i < count; ++i) {
        // An app is picked before its product, so an app with one product appears about as often
        // as one with three. Neither list may be empty.
        const App &app = apps[next(quint32(apps.size()))];
        const Kind &kind = kKinds[next(std::size(kKinds))];
        const int p = int(next(quint32(app.products.size())));
        // Sandbox events fall at i = 5, 22, 39 and so on, which are the ids ending in _6, _23 and
        // _40. The customer number is padded to six hex digits, enough for any 24-bit draw.
        QJsonObject e{{"id", QStringLiteral("%1_%2").arg(prefix).arg(i + 1)},
                      {"at", iso(at)},
                      {"sourceId", sourceId},
                      {"sourceName", sourceName},
                      {"type", kind.type},
                      {"label", kind.label},
                      {"title", QStringLiteral("%1 · %2").arg(QString::fromLatin1(kind.label), app.products[p])},
                      {"body", QStringLiteral("%1 on %2").arg(app.products[p], app.name)},
                      {"product", app.products[p]},
                      {"app", app.name},
                      {"appId", app.id},
                      {"store", app.store},
                      {"country", kCountries[next(std::size(kCountries))]},
                      {"environment", i % 17 == 5 ? "SANDBOX" : "PRODUCTION"},
                      {"customer", QStringLiteral("$RCAnonymousID:%1").arg(next(1u << 24), 6, 16, QLatin1Char('0'))}};
        // Pushed to the workspace's devices, as the backend records each delivery.
        e.insert("sent", 1 + int(next(2)));
        e.insert("failed", 0);
        // Kinds with sign 0 get neither an amount nor a currency key.
        if (kind.sign != 0) {
            // About one in three Play amounts is in dong, a flat 99000 whatever the product, or
            // -99000 for a refund. For other stores the test stops early and draws no number.
            const bool vnd = app.store == QLatin1String("Google Play") && next(3) == 0;
            e.insert("amount", vnd ? kind.sign * 99000 : kind.sign * app.prices[p]);
            e.insert("currency", vnd ? "VND" : "USD");
        }
        out.append(e);
        // Busier during the last days, quieter further back.
        at = at.addSecs(-qint64(20 * 60 + next(i < 40 ? 3 * 3600 : 9 * 3600)));
    }
    return out;
}

}  // namespace

void fill(FakeBackend &backend, FakeWorkspaceApi &workspaces, FakeStoreApi &store, FakePushApi &push,
          const QDateTime &now)
{
    const QJsonObject user{{"id", "usr_sample_1"}, {"email", kEmail}};
    // The request is not looked at: any credentials sign in as the one sample user, and
    // registering answers the same as logging in.
    const auto signIn = [user](const FakeBackend::Request &) {
        return FakeBackend::Response::json(200, QJsonObject{{"token", kToken}, {"user", user}});
    };
    backend.on("POST", QStringLiteral("/api/v1/auth/login"), signIn);
    backend.on("POST", QStringLiteral("/api/v1/auth/register"), signIn);
    backend.on("POST", QStringLiteral("/api/v1/auth/logout"), FakeBackend::Response::json(200, QJsonObject{{"ok", true}}));
    backend.on("GET", QStringLiteral("/api/v1/me"), [user](const FakeBackend::Request &request) {
        // Must match the token handed out by signIn exactly, as must the one given to the
        // workspace API below.
        if (request.header("authorization") != "Bearer " + kToken.toUtf8())
            return FakeBackend::Response::json(401, QJsonObject{{"error", "Unauthorized"}});
        return FakeBackend::Response::json(200, QJsonObject{{"user", user}});
    });
    // Only answers; nothing is removed, so the same user can sign in again afterwards.
    backend.on("DELETE", QStringLiteral("/api/v1/me"), FakeBackend::Response::json(200, QJsonObject{{"ok", true}}));
    workspaces.requireToken(kToken);
    push.setRegisterAnswer(FakeBackend::Response::json(200, QJsonObject{{"code", "DEV-7Q2K"}}));
    // The invitation of a workspace QR, for a pairing link such as larkspan://app/pair?t=pair_sample.
    push.setPreview(QStringLiteral("pair_sample"),
                    FakeBackend::Response::json(200, QJsonObject{{"workspace", QJsonObject{{"name", "Tidepool Studio"}}},
                                                                 {"invitedBy", "Ana"}}));
    // The device code repeats the one in the register answer, and the workspace id must be one of
    // those added below.
    push.setPairAnswer(FakeBackend::Response::json(
        200, QJsonObject{{"device", QJsonObject{{"code", "DEV-7Q2K"}}}, {"workspace", QJsonObject{{"id", "ws_tidepool"}}}}));

    const QList<App> pebble{{"Pebble Notes", "com.pebble.notes", "App Store",
                             {"Pebble Pro Monthly", "Pebble Pro Yearly", "Theme pack", "Sticker set"},
                             {9.99, 59.99, 4.99, 2.99}}};
    const QList<App> tide{{"Tidepool Timer", "com.tidepool.timer", "Google Play",
                           {"Tidepool Plus", "Tidepool Plus Yearly", "Lifetime unlock"}, {3.99, 24.99, 29.0}},
                          {"Tidepool Focus", "com.tidepool.focus", "Google Play", {"Focus Weekly"}, {1.99}}};
    // The same app id appears twice because an entry holds a single store; only the Play entry can
    // give dong amounts.
    const QList<App> studio{{"Lantern Budget", "app.lantern.budget", "App Store",
                             {"Lantern Premium", "Family plan"}, {4.99, 7.99}},
                            {"Lantern Budget", "app.lantern.budget", "Google Play", {"Lantern Premium"}, {4.99}}};

    struct Ws {
        QString id, name;
        QJsonArray hooks, devices, events;
    };
    QList<Ws> list;
    // The source id and the count of 180 are repeated in this workspace's webhook below, so that
    // its events and totals agree.
    list.append({"ws_pebble", "Pebble Notes", {}, {}, events("pb", "wh_pb_rc", "Pebble RevenueCat", pebble, 180, now)});
    list.append({"ws_tidepool", "Tidepool Studio", {}, {},
                 events("tp", "wh_tp_gp", "Tidepool Google Play", tide, 120, now.addSecs(-3600))});
    list.append({"ws_lantern", "Lantern Budget — a workspace with a long name for the cut test", {}, {},
                 events("ln", "wh_ln_custom", "Lantern custom hook", studio, 45, now.addDays(-2))});
    // The indices follow the order of the appends above, so a workspace inserted earlier would
    // shift the hooks and devices onto the wrong one. The time of the first hook matches the
    // newest event, seven minutes before now.
    list[0].hooks = {webhook("wh_pb_rc", "Pebble RevenueCat", "revenuecat", 180, now.addSecs(-7 * 60)),
                     webhook("wh_pb_custom", "Pebble server", "custom", 0, now.addDays(-30))};
    list[0].devices = {device("dev_mac", "Sam's MacBook Pro", "macos", now.addSecs(-120)),
                       device("dev_iphone", "iPhone 15", "ios", now.addDays(-1))};
    list[1].hooks = {webhook("wh_tp_gp", "Tidepool Google Play", "googleplay", 120, now.addSecs(-3600),
                             "com.tidepool.timer")};
    list[1].devices = {device("dev_pixel", "Pixel 8", "android", now.addSecs(-3 * 3600))};
    // This workspace gets no devices, so its detail carries an empty array.
    list[2].hooks = {webhook("wh_ln_custom", "Lantern custom hook", "custom", 45, now.addDays(-2))};

    for (const Ws &ws : list) {
        // The first event is the newest, so its time is the workspace's last event; without events
        // this would be an empty string.
        const QString last = ws.events.isEmpty() ? QString() : ws.events.first().toObject().value("at").toString();
        // Built once and used in both the list and the detail, so the two cannot disagree; the
        // webhook count comes from the hooks themselves.
        const QJsonObject summary{{"id", ws.id}, {"name", ws.name}, {"webhookCount", ws.hooks.size()},
                                  {"lastEventAt", last}, {"liveLastEventAt", last}};
        workspaces.addWorkspace(summary);
        workspaces.setDetail(ws.id, QJsonObject{{"workspace", summary}, {"webhooks", ws.hooks},
                                                {"devices", ws.devices}, {"role", "owner"}, {"canManage", true},
                                                {"fcmConfigured", true}, {"webhookLimit", 10}});
        workspaces.setEvents(ws.id, ws.events);
    }

    // The products differ on purpose in shape: one has no dong price and no file, and another
    // costs 0.
    store.setProducts(QJsonArray{
        FakeStoreApi::product("debt_wise", "DebtWise — loan planner template",
                              {{"description", "A finished loan planner app: schedules, payoff charts and a paywall."},
                               {"priceUsd", 49.0}, {"priceVnd", 1190000}, {"hasFile", true}}),
        FakeStoreApi::product("ember_tide", "Ember Tide — habit tracker template",
                              {{"description", "A habit and workout tracker with streaks, history and charts."},
                               {"priceUsd", 39.0}, {"priceVnd", 950000}, {"hasFile", true}}),
        FakeStoreApi::product("fernkit_pro", "Fernkit Pro licence",
                              {{"description", "Every Fernkit component, for one developer, with a year of updates."},
                               {"priceUsd", 99.0}, {"hasFile", false}}),
        FakeStoreApi::product("onboarding_pack", "Onboarding flow pack",
                              {{"description", "Twelve onboarding steps ready to drop in: goals, consent, paywall."},
                               {"priceUsd", 0.0}, {"hasFile", true}}),
    });
}

}  // namespace sample
