#pragma once
// main() of a benchmark program that builds widgets. The application object lives in main's own
// frame: a function-local static one is destroyed among the exit handlers, after the objects it
// needs, and the program ends with a crash instead of its exit status.

#include "bench_main.h"

#include <QApplication>

namespace WidgetBench {

using BenchMain::keep;

// Runs the registered benchmarks while the application exists.
inline int run(int argc, char **argv)
{
    return BenchMain::run(argc, argv);
}

inline void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace WidgetBench

#define WIDGET_BENCHMARK_MAIN()                       \
    int main(int argc, char **argv)                   \
    {                                                 \
        WidgetBench::useOffscreenUnlessSet();         \
        QApplication application(argc, argv);         \
        return WidgetBench::run(argc, argv);          \
    }
