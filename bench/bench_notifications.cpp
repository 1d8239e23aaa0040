// The notifications inbox's rows: combining 200 pushes with 10 workspaces of 2000 events each
// (goal: under 5 ms), and the offline part of a load, 10 stored histories read and combined
// (goal: under 30 ms), from text and from a real preference store, unchanged or changed since the
// last load. Run as the app runs: with the local zone pinned at start-up.

#include "core/holder_harness.h"
#include "core/local_time_zone.h"
#include "data/services/transaction_history_store.h"
#include "presentation/notifications/notifications_cubit.h"
#include "sales_fixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include "bench_main.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kWorkspaces = 10;
constexpr int kEvents = 2000;
constexpr int kPushes = 200;

using SalesFixture::sale;

struct Fixture {
    NotificationsCubit::Histories histories;
    QMap<QString, QString> stored;  // workspace id -> stored text
    NotificationsCubit::Names names;
    QList<PushMessage> inbox;
    PushReadState read;
    Fixture()
    {
        const QDateTime start = SalesFixture::start();
        for (int w = 0; w < kWorkspaces; ++w) {
            const QString id = QStringLiteral("ws_%1").arg(w);
            QList<AlertEvent> events;
            for (int i = 0; i < kEvents; ++i)
                events.append(sale(w, i, start.addSecs(-(i * kWorkspaces + w) * 60)));
            stored.insert(id, QString::fromUtf8(TransactionHistoryStore::encode(events)));
            histories.insert(id, events);
            names.insert(id, QStringLiteral("Workspace %1").arg(w));
        }
        for (int i = 0; i < kPushes; ++i) {
            PushMessage m;
            m.id = QStringLiteral("msg_%1").arg(i);
            m.title = QStringLiteral("New sale");
            m.at = start.addSecs(-i * 90);
            m.data.insert(QStringLiteral("kind"), QStringLiteral("owner_alert"));
            // Half stand for known events, half for events no history holds.
            m.data.insert(QStringLiteral("eventId"), i % 2 ? QStringLiteral("evt_%1_%2").arg(i % kWorkspaces).arg(i)
                                                           : QStringLiteral("evt_unknown_%1").arg(i));
            inbox.append(m);
        }
        read.seenAt = start.addDays(-3);
        for (int i = 0; i < 100; ++i)
            read.hidden.insert(PushReadState::eventKey(QStringLiteral("evt_0_%1").arg(i * 7)));
    }
};

const Fixture &fixture()
{
    static const Fixture f;
    return f;
}

// Pages the process touched for the first time (or again, after the allocator gave them back),
// per round: fresh memory costs a fault per page on top of the work that fills it.
class FaultCount {
public:
    explicit FaultCount(benchmark::State &state) : m_state(state), m_start(faults()) {}
    // Untimed work between the two (a round's writes) is left out.
    void pause() { m_paused = faults(); }
    void resume() { m_start += faults() - m_paused; }
    ~FaultCount()
    {
        if (m_state.iterations() > 0)
            m_state.counters["faults"] = double(faults() - m_start) / double(m_state.iterations());
    }

private:
    static long faults()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    }
    benchmark::State &m_state;
    long m_start;
    long m_paused = 0;
};

void BM_CombineTenWorkspaces(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(NotificationsCubit::combine(f.inbox, f.histories, f.names, f.read));
}
BENCHMARK(BM_CombineTenWorkspaces)->Unit(benchmark::kMillisecond);

// What load shows before the network: every stored history decoded, then combined.
void BM_OfflineLoadPart(benchmark::State &state)
{
    const Fixture &f = fixture();
    const FaultCount faults(state);
    for (auto _ : state) {
        NotificationsCubit::Histories histories;
        for (auto it = f.stored.begin(); it != f.stored.end(); ++it)
            histories.insert(it.key(), TransactionHistoryStore::decode(it.value()).events);
        benchmark::DoNotOptimize(NotificationsCubit::combine(f.inbox, histories, f.names, f.read));
    }
}
BENCHMARK(BM_OfflineLoadPart)->Unit(benchmark::kMillisecond);

// One load as the app runs it: the store reloaded (another writer may have changed it), then each
// workspace's history read from it and combined.
void loadFromStore(const Fixture &f, PrefsHarness &prefs)
{
    awaitTask(prefs.store->reload());
    TransactionHistoryStore history(prefs.store.get());
    NotificationsCubit::Histories histories;
    for (auto it = f.stored.begin(); it != f.stored.end(); ++it)
        histories.insert(it.key(), awaitTask(history.load(it.key())));
    benchmark::DoNotOptimize(NotificationsCubit::combine(f.inbox, histories, f.names, f.read));
}

// The same from the preference files, as a load runs it: the store reloaded (another writer may
// have changed it), then each workspace's history read from it.
void BM_OfflineLoadFromStore(benchmark::State &state)
{
    const Fixture &f = fixture();
    PrefsHarness prefs;
    for (auto it = f.stored.begin(); it != f.stored.end(); ++it)
        awaitTask(prefs.store->setString(TransactionHistoryStore::kKeyPrefix + it.key(), it.value()));
    awaitTask(prefs.store->setString(QStringLiteral("push_inbox_seen_at"), QStringLiteral("0")));
    const FaultCount faults(state);
    for (auto _ : state) {
        loadFromStore(f, prefs);
    }
}
BENCHMARK(BM_OfflineLoadFromStore)->Unit(benchmark::kMillisecond);

// The same when every history has changed since the last load (a merge, another process): each is
// read anew. The writes, taken in turn from two versions of every history, are left out of the time.
void BM_OfflineLoadFromStoreChanged(benchmark::State &state)
{
    const Fixture &f = fixture();
    PrefsHarness prefs;
    QMap<QString, QString> others;
    for (auto it = f.histories.begin(); it != f.histories.end(); ++it)
        others.insert(it.key(), QString::fromUtf8(TransactionHistoryStore::encode(it.value().mid(1))));
    awaitTask(prefs.store->setString(QStringLiteral("push_inbox_seen_at"), QStringLiteral("0")));
    FaultCount faults(state);
    bool other = false;
    for (auto _ : state) {
        state.PauseTiming();
        faults.pause();
        for (auto it = f.stored.begin(); it != f.stored.end(); ++it)
            awaitTask(prefs.store->setString(TransactionHistoryStore::kKeyPrefix + it.key(),
                                             other ? others.value(it.key()) : it.value()));
        other = !other;
        faults.resume();
        state.ResumeTiming();
        loadFromStore(f, prefs);
    }
}
BENCHMARK(BM_OfflineLoadFromStoreChanged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    LocalTimeZone::pinWhenUnset();
    QCoreApplication app(argc, argv);
    return BenchMain::run(argc, argv);
}
