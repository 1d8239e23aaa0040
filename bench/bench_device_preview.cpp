// The device preview repaints its whole page while a previewed animation runs: one frame of the
// 1280 x 820 page with the phone showing the shimmer demo must stay under 8 ms, and each chart painter
// under 0.3 ms a frame at device pixel ratio 2.
#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "presentation/catalog/demos/animation_recipe_demos.h"
#include "presentation/catalog/demos/chart_recipe_demos.h"
#include "presentation/catalog/demos/donut_painter.h"
#include "presentation/catalog/demos/line_painter.h"
#include "presentation/preview/device_preview_screen.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

// The preview page of one sample filling a window of the app's size, shown and laid out.
void showPreview(QWidget &window)
{
    window.resize(1280, 820);
    ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(1280, 820), {}, {}, {}});
    Scope<ThemeData>::attach(&window, LarkTheme::of(Brightness::light));
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new DevicePreviewScreen(
        QStringLiteral("Shimmer text"), [](QWidget *, std::function<void()>) { return new ShimmerTextRecipeDemo; }, {}));
    window.show();
    QCoreApplication::processEvents();
}

void BM_PreviewPageFrame(benchmark::State &state)
{
    QWidget window;
    showPreview(window);
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&frame);
        window.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_PreviewPageFrame)->Unit(benchmark::kMillisecond);

// A frame of the preview while its window changes size, as when the page grows in or the user drags
// the window's edge: the device and its shadow are drawn at a new size every frame.
void BM_PreviewResizingFrame(benchmark::State &state)
{
    QWidget window;
    showPreview(window);
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // 120 sizes in turn, 3 points apart: the shape cache sees a new size each time round.
        const int at = step++ % 120;
        window.resize(1280 - 3 * at, 820 - 2 * at);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QPainter p(&frame);
        window.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_PreviewResizingFrame)->Unit(benchmark::kMillisecond);

void BM_LinePainter(benchmark::State &state)
{
    QImage canvas(QSize(700, 300), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    const LinePainter painter{MrrLineChartDemo::values(), 0.7, QColor(0xFF2F80ED)};
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        painter.paint(p, QSizeF(350, 150));
    }
}
BENCHMARK(BM_LinePainter)->Unit(benchmark::kMicrosecond);

void BM_DonutPainter(benchmark::State &state)
{
    QImage canvas(QSize(260, 260), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(2);
    DonutPainter painter;
    for (const PlanDonutDemo::Plan &plan : PlanDonutDemo::plans())
        painter.segments.append(DonutSegment{plan.share, plan.color});
    painter.progress = 0.8;
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        painter.paint(p, QSizeF(130, 130));
    }
}
BENCHMARK(BM_DonutPainter)->Unit(benchmark::kMicrosecond);

}  // namespace

WIDGET_BENCHMARK_MAIN()
