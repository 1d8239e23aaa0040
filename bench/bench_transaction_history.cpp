// A history merge as the sales views run it: 10 workspaces, each with 2000 stored events, 100 fetched.
// Run as the app runs: with the local zone pinned at start-up.

#include "core/local_time_zone.h"
#include "data/services/transaction_history_store.h"
#include "sales_fixture.h"

#include <QDateTime>
#include <QStringList>
#include "bench_main.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWorkspaces = 10;

using SalesFixture::sale;

struct Fixture {
    QStringList stored;                    // the stored text per workspace
    QList<QList<AlertEvent>> fetched;      // 100 per workspace: 50 already stored (updated), 50 new
    Fixture()
    {
        const QDateTime start = SalesFixture::start();
        for (int w = 0; w < kWorkspaces; ++w) {
            QList<AlertEvent> history;
            for (int i = 0; i < 2000; ++i)
                history.append(sale(w, i, start.addSecs(-i * 600)));
            stored.append(QString::fromUtf8(TransactionHistoryStore::encode(history)));
            QList<AlertEvent> batch;
            for (int i = 0; i < 50; ++i)
                batch.append(sale(w, 2000 + i, start.addSecs((i + 1) * 600)));
            for (int i = 0; i < 50; ++i) {
                AlertEvent again = sale(w, i, start.addSecs(-i * 600));
                again.sent = 3;
                batch.append(again);
            }
            fetched.append(batch);
        }
    }
};

const Fixture &fixture()
{
    static const Fixture f;
    return f;
}

// What one merge does besides the preference store's own read and write: decode, merge, encode.
void BM_MergeTenWorkspaces(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (int w = 0; w < kWorkspaces; ++w) {
            TransactionHistoryStore::Decoded stored = TransactionHistoryStore::decode(f.stored[w]);
            const QList<AlertEvent> merged = TransactionHistoryStore::merged(std::move(stored.events), f.fetched[w]);
            bytes += TransactionHistoryStore::encode(merged).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kWorkspaces);
}
BENCHMARK(BM_MergeTenWorkspaces)->Unit(benchmark::kMillisecond);

void BM_MergeStepOnly(benchmark::State &state)
{
    const Fixture &f = fixture();
    const QList<AlertEvent> stored = TransactionHistoryStore::decode(f.stored[0]).events;
    for (auto _ : state)
        benchmark::DoNotOptimize(TransactionHistoryStore::merged(stored, f.fetched[0]));
}
BENCHMARK(BM_MergeStepOnly)->Unit(benchmark::kMillisecond);

// The two halves of a merge's cost, per workspace.
void BM_DecodeOneHistory(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(TransactionHistoryStore::decode(f.stored[0]));
}
BENCHMARK(BM_DecodeOneHistory)->Unit(benchmark::kMillisecond);

void BM_EncodeOneHistory(benchmark::State &state)
{
    const Fixture &f = fixture();
    const QList<AlertEvent> events = TransactionHistoryStore::decode(f.stored[0]).events;
    for (auto _ : state)
        benchmark::DoNotOptimize(TransactionHistoryStore::encode(events));
}
BENCHMARK(BM_EncodeOneHistory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    LocalTimeZone::pinWhenUnset();
    return BenchMain::run(argc, argv);
}
