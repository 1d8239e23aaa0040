// Home reveals its figures when it is first shown: the kilocalorie ring, the three macro bars, the
// count-ups and the stat blocks move together for 900 ms. One frame of that reveal (every animation
// stepped, then the 393 x 852 tracker painted) must stay under 4 ms.
#include "core/design/theme_data.h"
#include "presentation/samples/ember_tide/ember_tide_app.h"
#include "presentation/samples/ember_tide/et_home.h"
#include "presentation/samples/ember_tide/et_shell.h"
#include "toolkit/animation_controller.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void BM_HomeRevealFrame(benchmark::State &state)
{
    QWidget window;
    window.resize(393, 852);
    Scope<ThemeData>::attach(&window, ThemeData::fallback(Brightness::light));
    ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(393, 852), {0, 59, 0, 34}, {0, 59, 0, 34}, {}});
    auto *tracker = new EmberTideApp({}, QDateTime(QDate(2026, 9, 28), QTime(9, 41)), &window);
    tracker->setGeometry(window.rect());
    window.show();
    QCoreApplication::processEvents();
    auto *home = qobject_cast<EmberTide::HomeScreen *>(tracker->findChild<EmberTide::Shell *>()->tabView());
    // The reveal's controllers: the ring, the bars, the count-ups and the stat blocks.
    QList<AnimationController *> reveal;
    for (AnimationController *c : home->findChildren<AnimationController *>())
        if (c->duration() == std::chrono::milliseconds(900))
            reveal << c;
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Frames through the middle of the run, where every figure still moves.
        const double t = 0.2 + 0.6 * ((step++ % 30) / 30.0);
        for (AnimationController *c : reveal)
            c->setValue(t);
        QPainter p(&frame);
        window.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.bits());
    }
    state.counters["animations"] = double(reveal.size());
}
BENCHMARK(BM_HomeRevealFrame)->Unit(benchmark::kMillisecond);

}  // namespace

WIDGET_BENCHMARK_MAIN()
