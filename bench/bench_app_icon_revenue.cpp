// The app-icon revenue as the page computes it, on loopback: 10 workspaces, each with 2000 stored
// events in a real preference file and 100 fetched (50 new, 50 updated). The goal is under 300 ms;
// merging the histories is most of it. Read again with nothing new, and with 50 new sales in every
// workspace at each read (every history written).

#include "core/dot_env.h"
#include "core/holder_harness.h"
#include "core/local_time_zone.h"
#include "data/services/app_icon_service.h"
#include "data/services/auth_service.h"
#include "plugins/client/memory_secure_store.h"
#include "support/fake_backend.h"
#include "support/fake_workspace_api.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include "bench_main.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Times the revenue read end to end and, separately, the sum on its own. The two end-to-end
// benchmarks share one lazily built rig: a loopback backend serving events and a preference file
// holding the histories already stored. Each iteration creates a new service over that same file
// and waits for its answer, so what one read writes there is what the next one starts from. The
// token and the base address are set process-wide while the rig is built, before any service
// exists.
constexpr int kWorkspaces = 10;
const QString kToken = QStringLiteral("tok-bench");

// The id depends only on workspace and n, so repeating both with another sent value gives an
// updated copy of the same event, while a fresh n gives a new one. For example, n = 2001 is in
// EUR, as 2001 is divisible by 3, and belongs to cust_201.
QJsonObject sale(int workspace, int n, const QDateTime &at, int sent = 2)
{
    return QJsonObject{{"id", QStringLiteral("evt_%1_%2").arg(workspace).arg(n)},
                       {"at", at.toString(Qt::ISODateWithMs)},
                       {"sourceId", "wh_play"},
                       {"sourceName", "Google Play"},
                       {"type", "SUBSCRIPTION_RENEWED"},
                       {"label", "Renewal"},
                       {"title", "Renewal · Pro yearly"},
                       {"body", "A customer renewed Pro yearly"},
                       {"amount", 29.99},
                       {"currency", n % 3 == 0 ? "EUR" : "USD"},
                       {"store", "Google Play"},
                       {"country", "VN"},
                       {"product", "pro_yearly"},
                       {"app", "Example"},
                       {"environment", "PRODUCTION"},
                       {"externalId", QStringLiteral("GPA.3300-%1").arg(n)},
                       {"customer", QStringLiteral("cust_%1").arg(n % 300)},
                       {"sent", sent}};
}

struct Rig {
    FakeBackend backend;
    std::unique_ptr<FakeWorkspaceApi> api;
    std::unique_ptr<PrefsHarness> prefs;

    Rig()
    {
        auto secure = std::make_unique<plugins::MemorySecureStore>();
        // Taken before the move below, which leaves the unique_ptr empty; the shared slot owns the
        // store from then on.
        plugins::MemorySecureStore *store = secure.get();
        plugins::SecureStore::setShared(std::move(secure));
        awaitSync(store->write(AuthService::kTokenKey, kToken));
        backend.start();
        api = std::make_unique<FakeWorkspaceApi>(backend);
        api->requireToken(kToken);
        DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + backend.baseUrl().toString() + "\n"));

        const QDateTime start = QDateTime(QDate(2025, 6, 1), QTime(0, 0), Qt::UTC);
        QJsonObject file;
        for (int w = 0; w < kWorkspaces; ++w) {
            const QString id = QStringLiteral("w%1").arg(w);
            api->addWorkspace(QJsonObject{{"id", id}, {"name", QStringLiteral("Shop %1").arg(w)}});
            QJsonArray stored;
            // Newest first, ten minutes apart: n = 0 is at the start and n = 1999 almost 14 days
            // before it.
            for (int i = 0; i < 2000; ++i)
                stored << sale(w, i, start.addSecs(-i * 600));
            // The history goes in as a string of compact JSON, not as a nested array.
            file.insert(QStringLiteral("ls_tx_history_") + id,
                        QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
            QJsonArray fetched;
            // Numbers 2050 down to 2001 lie outside the stored 0 to 1999, so these are the new
            // events, from 8 h 20 min to 10 min after the start.
            for (int i = 50; i > 0; --i)
                fetched << sale(w, 2000 + i, start.addSecs(i * 600));
            // Same ids and times as the 50 newest stored events; only sent differs, 3 against 2.
            for (int i = 0; i < 50; ++i)
                fetched << sale(w, i, start.addSecs(-i * 600), 3);
            api->setEvents(id, fetched);
        }
        prefs = std::make_unique<PrefsHarness>(QJsonDocument(file).toJson(QJsonDocument::Compact));
    }
};

Rig &rig()
{
    // Built on the first call, so its cost falls before the timed loop and the application object
    // from main already exists.
    static Rig &instance = BenchMain::keep(std::make_unique<Rig>());
    return instance;
}

void BM_RevenueTenWorkspaces(benchmark::State &state)
{
    Rig &rig = ::rig();
    for (auto _ : state) {
        AppIconService service(nullptr, rig.prefs->store.get());
        const std::optional<double> usd = awaitSync(service.revenueUsd());
        if (!usd) {
            state.SkipWithError("revenue unavailable");
            break;
        }
        benchmark::DoNotOptimize(*usd);
    }
}
BENCHMARK(BM_RevenueTenWorkspaces)->Unit(benchmark::kMillisecond);

void BM_RevenueTenWorkspacesNewSales(benchmark::State &state)
{
    Rig &rig = ::rig();
    const QDateTime stored = QDateTime(QDate(2025, 6, 1), QTime(0, 0), Qt::UTC);
    const QDateTime later = stored.addDays(30);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int w = 0; w < kWorkspaces; ++w) {
            QJsonArray fetched;
            // Rounds are 100 numbers apart and use 50, so they never overlap: round 1 takes 100101
            // to 100150, round 2 starts at 100201.
            for (int i = 50; i > 0; --i)
                fetched << sale(w, 100000 + round * 100 + i, later.addSecs(round * 86400 + i * 600));
            // Sent rises with the round, from 4 in round 1, so these copies differ from the rig's
            // and from the previous round's.
            for (int i = 0; i < 50; ++i)
                fetched << sale(w, i, stored.addSecs(-i * 600), 3 + round);
            rig.api->setEvents(QStringLiteral("w%1").arg(w), fetched);
        }
        state.ResumeTiming();
        AppIconService service(nullptr, rig.prefs->store.get());
        const std::optional<double> usd = awaitSync(service.revenueUsd());
        if (!usd) {
            state.SkipWithError("revenue unavailable");
            break;
        }
        benchmark::DoNotOptimize(*usd);
    }
}
BENCHMARK(BM_RevenueTenWorkspacesNewSales)->Unit(benchmark::kMillisecond);

// The sum alone over one workspace's kept history.
void BM_NetUsdOneHistory(benchmark::State &state)
{
    // Parsed before the loop to keep JSON work out of the figure; 667 of the 2000 events are in
    // EUR, so the sum meets both currencies.
    QList<AlertEvent> events;
    const QDateTime start = QDateTime(QDate(2025, 6, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < 2000; ++i)
        events << AlertEvent::fromJson(sale(0, i, start.addSecs(-i * 600)));
    for (auto _ : state)
        benchmark::DoNotOptimize(AppIconService::netUsd(events));
}
BENCHMARK(BM_NetUsdOneHistory)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    LocalTimeZone::pinWhenUnset();
    QCoreApplication app(argc, argv);
    return BenchMain::run(argc, argv);
}
