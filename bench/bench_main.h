#pragma once
// main() of every benchmark program: the console report as usual, and an exit status that says
// whether every benchmark ran. One that errors (SkipWithError) fails its program, so a broken
// benchmark shows up wherever the programs are run, not only to whoever reads its output.

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace BenchMain {

// What a benchmark builds once and keeps for the rest of the run. It goes when the benchmarks are
// done, inside main, while the application object it may need still exists.
inline std::vector<std::shared_ptr<void>> &kept()
{
    static std::vector<std::shared_ptr<void>> objects;
    return objects;
}
template <typename T>
T &keep(std::unique_ptr<T> object)
{
    T &ref = *object;
    kept().push_back(std::shared_ptr<T>(std::move(object)));
    return ref;
}

class Reporter : public benchmark::ConsoleReporter {
public:
    bool failed = false;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            failed = failed || run.error_occurred;
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the registered benchmarks; 1 when any of them errored, none ran, or the arguments were not
// understood.
inline int run(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Newest first, as a scope would.
    while (!kept().empty())
        kept().pop_back();
    return reporter.failed || ran == 0 ? 1 : 0;
}

}  // namespace BenchMain

#define LARK_BENCHMARK_MAIN()                          \
    int main(int argc, char **argv) { return BenchMain::run(argc, argv); }
