// The device preview repaints its whole page while a previewed animation runs: one frame of the
// 1280 x 820 page with the phone showing the shimmer demo must stay under 8 ms, and each chart painter
// under 0.3 ms a frame at device pixel ratio 2.
//
// Opening a sample from the Store tab into the preview, from the click until it has settled, must take
// at most 250 ms of the UI thread's time (the loan sample and its design-system page):
// BM_OpenSampleSettles, below, says how that is measured.
#include "core/design/lark_button.h"
#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "presentation/catalog/demos/animation_recipe_demos.h"
#include "presentation/catalog/demos/chart_recipe_demos.h"
#include "presentation/catalog/demos/donut_painter.h"
#include "presentation/catalog/demos/line_painter.h"
#include "core/dot_env.h"
#include "presentation/preview/device_frame.h"
#include "presentation/preview/device_preview_screen.h"
#include "presentation/store/sample_showcase.h"
#include "presentation/store/store_tab.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/route_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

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

// The app's window in the sidebar layout: a root navigator whose first page is the Store tab, with
// both live sample miniatures running under the preview while it comes in.
struct StoreStage {
    StoreStage()
    {
        // No backend: the product list fails fast; the showcases are what this is about.
        DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=http://127.0.0.1:9\n"));
        window.resize(1280, 820);
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(1280, 820), {}, {}, {}});
        Scope<ThemeData>::attach(&window, LarkTheme::of(Brightness::light));
        OverlayHost::install(&window);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&window);
        column->addWidget(nav);
        auto first = nav->push(Route::page([this] { return tab = new StoreTab; }));
        Q_UNUSED(first);
        window.show();
        window.activateWindow();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    store::SampleShowcase *loanCard() const { return tab ? tab->findChild<store::SampleShowcase *>() : nullptr; }

    // Runs the event loop as the app does (blocking until its next event) until done() holds, looked at
    // every millisecond, or the time is up; false on time-out.
    static bool runUntil(const std::function<bool()> &done, int timeoutMs)
    {
        if (done())
            return true;
        QEventLoop loop;
        QTimer look;
        look.setTimerType(Qt::PreciseTimer);
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        look.start(1);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        return done();
    }

    QWidget window;
    Navigator *nav = nullptr;
    QPointer<StoreTab> tab;
};

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Counts the frames the preview's route paints and notes the first one painted once it has settled.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(RouteHost *host) : m_host(host) { host->installEventFilter(this); }
    ~FrameWatch() override
    {
        if (m_host)
            m_host->removeEventFilter(this);
    }

    int frames = 0;
    bool paintedSettled = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++frames;
            if (m_host->isSettled())
                paintedSettled = true;
        }
        return false;
    }

private:
    QPointer<RouteHost> m_host;
};

// From the click on the Store tab's "Open app" (or "Design system") of the loan sample until the
// preview has settled: its fade-and-scale entrance (DevicePreview::kOpenDuration) has run to its end
// on Qt's animation clock, the event loop blocking between frames as the app's does, with every frame
// painted into the window's backing store; the route has put the live page in place of its snapshot,
// and that page's first frame has been painted.
// The wall time of that span can never drop below the entrance's own duration, so the figure (manual
// time) is the UI thread's CPU time over it: building the page, grabbing its snapshot, painting every
// frame of the entrance (with the page below, whose live miniatures keep animating) and the settled
// frame. Goal: at most 250 ms. wall_ms is the same span in wall time, the entrance included; frames is
// what the route painted. A preview that never settles (3 s) fails the benchmark. Each open is closed
// again outside the timing, and one untimed open first warms the caches that later opens share.
void openSampleSettles(benchmark::State &state, bool designSystem)
{
    StoreStage stage;
    store::SampleShowcase *card = stage.loanCard();
    if (!card) {
        state.SkipWithError("no loan showcase on the Store tab");
        return;
    }
    QWidget *button = designSystem ? card->designSystemButton() : card->openAppButton();
    struct Open {
        double cpuMs = 0;
        double wallMs = 0;
        int frames = 0;
    };
    // False when the preview did not open, settle or close in time.
    const auto openOnce = [&](Open &open) -> bool {
        QElapsedTimer wall;
        const double cpuStart = cpuMs();
        wall.start();
        QTest::mouseClick(button, Qt::LeftButton);
        Route *route = stage.nav->depth() == 2 ? stage.nav->currentRoute() : nullptr;
        auto *screen = route ? qobject_cast<DevicePreviewScreen *>(route->content()) : nullptr;
        auto *host = screen ? qobject_cast<RouteHost *>(screen->parentWidget()) : nullptr;
        if (!host)
            return false;
        FrameWatch watch(host);
        if (!StoreStage::runUntil([&] { return watch.paintedSettled; }, 3000))
            return false;
        open.cpuMs = cpuMs() - cpuStart;
        open.wallMs = double(wall.nsecsElapsed()) / 1e6;
        open.frames = watch.frames;
        screen->close();
        return StoreStage::runUntil(
            [&] {
                return stage.nav->depth() == 1
                    && stage.nav->findChildren<RouteHost *>(Qt::FindDirectChildrenOnly).size() == 1;
            },
            3000);
    };
    Open warmUp;
    if (!openOnce(warmUp)) {
        state.SkipWithError("the preview never settled");
        return;
    }
    Open total;
    for (auto _ : state) {
        Open open;
        if (!openOnce(open)) {
            state.SkipWithError("the preview never settled");
            return;
        }
        state.SetIterationTime(open.cpuMs / 1e3);
        total.wallMs += open.wallMs;
        total.frames += open.frames;
    }
    state.counters["wall_ms"] = benchmark::Counter(total.wallMs, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(total.frames, benchmark::Counter::kAvgIterations);
}

void BM_OpenSampleSettles(benchmark::State &state) { openSampleSettles(state, false); }
BENCHMARK(BM_OpenSampleSettles)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenDesignSystemSettles(benchmark::State &state) { openSampleSettles(state, true); }
BENCHMARK(BM_OpenDesignSystemSettles)->UseManualTime()->Unit(benchmark::kMillisecond);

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
