// Parsing a command tree of a full SDK's size (about 4 MB) and completing on it, as on every keystroke.

#include "data/services/gcloud/gcloud_completer.h"
#include "generated_gcloud_tree.h"

#include <QStringList>
#include "bench_main.h"

#include <benchmark/benchmark.h>

namespace {

const QString &generatedTree() { return generatedGcloudTree(); }

void BM_ParseTree(benchmark::State &state)
{
    // Fetched before the loop, so producing the text stays out of the parse time.
    const QString &text = generatedTree();
    for (auto _ : state)
        benchmark::DoNotOptimize(GcloudCompleter::parseTree(text));
    // A QString holds two bytes per UTF-16 unit, so the throughput counts the text as it sits in
    // memory, while tree_bytes below gives its UTF-8 size.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
    state.counters["tree_bytes"] = double(text.toUtf8().size());
}
BENCHMARK(BM_ParseTree)->Unit(benchmark::kMillisecond);

void BM_Complete(benchmark::State &state)
{
    // Static because the library may enter this function several times per argument; the tree is
    // parsed once, outside the timed loop.
    static const auto completer = GcloudCompleter::parseTree(generatedTree());
    static const QStringList lines{
        QStringLiteral("gro"),
        QStringLiteral("group-17 sub-3 com"),
        QStringLiteral("group-17 sub-3 command-9 --option-name-1"),
        QStringLiteral("group-17 sub-3 command-9 --option-name-3="),
        QStringLiteral("group-29 sub-9 command-14 "),
    };
    QStringList history;
    // The remainder wraps at 30, so entries 30 to 49 repeat group-0 to group-19: 50 entries, 30
    // distinct.
    for (int i = 0; i < 50; ++i)
        history << QStringLiteral("group-%1 sub-1 command-2").arg(i % 30);
    const QStringList projects{QStringLiteral("alpha-prod"), QStringLiteral("beta-stage")};
    const QString &line = lines[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(completer->complete(line, history, projects));
}
// Both ends are included, giving indexes 0 to 4; keep the range in step with the five lines above.
BENCHMARK(BM_Complete)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace

LARK_BENCHMARK_MAIN()
