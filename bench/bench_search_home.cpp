// Search and the home tab against their speed goals: SearchResults.of under 50 us for any query, a
// keystroke's search-view rebuild and layout for "a" under 8 ms (one that finds the same entries,
// one that finds others, and the view built from nothing), and the home tab's first build and
// layout at 1280 wide under 30 ms.
#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "presentation/home/home_adaptive_view.h"
#include "presentation/home/home_dashboard.h"
#include "presentation/search/search_results.h"
#include "presentation/search/search_view.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

struct Window {
    QWidget window;
    QVBoxLayout *column;
    explicit Window(QSize size)
    {
        window.resize(size);
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(size), {}, {}, {}});
        Scope<ThemeData>::attach(&window, LarkTheme::of(Brightness::light));
        column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
    }
};

const char *const kQueries[] = {"", "a", "chart", "skill", "components", "no such thing at all", "  Dark mode  "};

void BM_SearchResultsOf(benchmark::State &state)
{
    const QString query = QString::fromUtf8(kQueries[state.range(0)]);
    SearchResults::of(query);  // the lists are built once, before the clock
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchResults::of(query));
    state.SetLabel(kQueries[state.range(0)]);
}
BENCHMARK(BM_SearchResultsOf)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// Types one query, then the other, again and again, into a shown search view.
void alternateQueries(benchmark::State &state, const QString &first, const QString &second)
{
    Window w(QSize(1280, 820));
    auto *view = new SearchView(first, {});
    w.column->addWidget(view);
    w.window.show();
    QCoreApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        view->setQuery(flip ? first : second);
        flip = !flip;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The replaced content goes as it would in the running loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Both find the same entries: the shown view stays as it is.
void BM_SearchKeystroke(benchmark::State &state)
{
    alternateQueries(state, QStringLiteral("a"), QStringLiteral("A"));
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// Keystrokes that find other entries each time ("a", then "ar"): the groups whose entries changed
// are built anew, the others carried over.
void BM_SearchKeystrokeNewEntries(benchmark::State &state)
{
    alternateQueries(state, QStringLiteral("a"), QStringLiteral("ar"));
}
BENCHMARK(BM_SearchKeystrokeNewEntries)->Unit(benchmark::kMillisecond);

// The results for "a" built from nothing and laid out, as when search opens on a typed text: every
// group and tile is new.
void BM_SearchFirstBuild(benchmark::State &state)
{
    Window w(QSize(1280, 820));
    w.window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto *view = new SearchView(QStringLiteral("a"), {});
        w.column->addWidget(view);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchFirstBuild)->Unit(benchmark::kMillisecond);

void BM_HomeFirstBuild(benchmark::State &state)
{
    Window w(QSize(1280, 820));
    w.window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto *home = new HomeDashboard;
        w.column->addWidget(home);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The whole page, with the groups it builds after its first paint.
        if (auto *adaptive = qobject_cast<HomeAdaptiveView *>(home->view()))
            benchmark::DoNotOptimize(adaptive->columns());
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete home;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeFirstBuild)->Unit(benchmark::kMillisecond);

}  // namespace

WIDGET_BENCHMARK_MAIN()
