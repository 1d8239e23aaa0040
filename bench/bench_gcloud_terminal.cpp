// Streaming output into a shown terminal whose log is already full: the cost of one arriving line.

#include "data/services/gcloud/gcloud_console.h"
#include "presentation/workspace/gcloud_terminal.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_gcloud_terminal";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

void BM_StreamLine(benchmark::State &state)
{
    app();
    GcloudConsole console;
    GcloudTerminal terminal(&console, 480);
    terminal.resize(760, 560);
    terminal.show();
    for (int i = 0; i < GcloudConsole::maxLines; ++i)
        console.echo(QStringLiteral("existing line %1 of a long listing with a few columns").arg(i));
    QCoreApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        // 5,000 lines per iteration, each drawn as it would be when it arrives.
        for (int i = 0; i < 5000; ++i)
            console.echo(QStringLiteral("streamed line %1 projects/alpha-prod/topics/play-rtdn").arg(n++), i % 7 == 0);
        QCoreApplication::processEvents();
    }
    state.counters["per_line_ms"] =
        benchmark::Counter(double(state.iterations()) * 5000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StreamLine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
