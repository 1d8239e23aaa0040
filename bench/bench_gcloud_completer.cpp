// Parsing a command tree of a full SDK's size (about 4 MB) and completing on it, as on every keystroke.

#include "data/services/gcloud/gcloud_completer.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// A tree shaped like a real one: 30 groups of 10 sub-groups of 15 commands, each with 25 flags.
const QString &generatedTree()
{
    static const QString text = [] {
        QString out = QStringLiteral("STATIC_COMPLETION_CLI_TREE = {\"commands\": {");
        const char *kinds[] = {"\"bool\"", "\"value\"", "\"dynamic\"", "[\"alpha\", \"beta\", \"gamma\", \"delta\"]"};
        for (int g = 0; g < 30; ++g) {
            out += QStringLiteral("%1\"group-%2\": {\"commands\": {").arg(g ? "," : "").arg(g);
            for (int s = 0; s < 10; ++s) {
                out += QStringLiteral("%1\"sub-%2\": {\"commands\": {").arg(s ? "," : "").arg(s);
                for (int c = 0; c < 15; ++c) {
                    out += QStringLiteral("%1\"command-%2\": {\"flags\": {").arg(c ? "," : "").arg(c);
                    for (int f = 0; f < 25; ++f)
                        out += QStringLiteral("%1\"--option-name-%2\": %3").arg(f ? "," : "").arg(f).arg(kinds[f % 4]);
                    out += QStringLiteral("}}");
                }
                out += QStringLiteral("}}");
            }
            out += QStringLiteral("}}");
        }
        out += QStringLiteral("}, \"flags\": {\"--project\": \"dynamic\", \"--quiet\": \"bool\", \"--format\": \"value\"}}\n");
        return out;
    }();
    return text;
}

void BM_ParseTree(benchmark::State &state)
{
    const QString &text = generatedTree();
    for (auto _ : state)
        benchmark::DoNotOptimize(GcloudCompleter::parseTree(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
    state.counters["tree_bytes"] = double(text.toUtf8().size());
}
BENCHMARK(BM_ParseTree)->Unit(benchmark::kMillisecond);

void BM_Complete(benchmark::State &state)
{
    static const auto completer = GcloudCompleter::parseTree(generatedTree());
    static const QStringList lines{
        QStringLiteral("gro"),
        QStringLiteral("group-17 sub-3 com"),
        QStringLiteral("group-17 sub-3 command-9 --option-name-1"),
        QStringLiteral("group-17 sub-3 command-9 --option-name-3="),
        QStringLiteral("group-29 sub-9 command-14 "),
    };
    QStringList history;
    for (int i = 0; i < 50; ++i)
        history << QStringLiteral("group-%1 sub-1 command-2").arg(i % 30);
    const QStringList projects{QStringLiteral("alpha-prod"), QStringLiteral("beta-stage")};
    const QString &line = lines[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(completer->complete(line, history, projects));
}
BENCHMARK(BM_Complete)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
