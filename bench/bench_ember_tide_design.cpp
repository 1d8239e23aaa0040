// The tracker's design-system page and its Nutrition tab at phone size (390 x 844): building the page
// and painting its first frame must stay under 60 ms, repainting it one scroll step further under
// 8 ms, and logging a food with the Nutrition tab re-rendered under 4 ms; and what one snack bar
// replacing another costs on its own.
#include "core/design/theme_data.h"
#include "presentation/samples/ember_tide/ember_tide_app.h"
#include "presentation/samples/ember_tide/ember_tide_controller.h"
#include "presentation/samples/ember_tide/ember_tide_gallery.h"
#include "presentation/samples/ember_tide/et_data.h"
#include "presentation/samples/ember_tide/et_frame.h"
#include "presentation/samples/ember_tide/et_nutrition.h"
#include "presentation/samples/ember_tide/et_shell.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<QWidget> phone()
{
    auto window = std::make_unique<QWidget>();
    window->resize(390, 844);
    Scope<ThemeData>::attach(window.get(), ThemeData::fallback(Brightness::light));
    ScreenMetrics::attach(window.get(), ScreenMetrics{QSizeF(390, 844), {0, 47, 0, 34}, {0, 47, 0, 34}, {}});
    return window;
}

// What the app's event loop does between two frames, deferred deletions included (processEvents
// alone leaves the old tab, the removed rows and the replaced snack bars alive, hidden, in the tree).
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void paint(QWidget *window, QImage &frame)
{
    QPainter p(&frame);
    window->render(&p);
    p.end();
    benchmark::DoNotOptimize(frame.bits());
}

void BM_DesignPageFirstFrame(benchmark::State &state)
{
    QImage frame(390, 844, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = phone();
        auto *page = new EmberTideDesignSystemPage([] {}, window.get());
        page->setGeometry(window->rect());
        window->show();
        QCoreApplication::processEvents();
        paint(window.get(), frame);
        state.PauseTiming();
        state.counters["builds"] = double(page->screen()->builds());
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DesignPageFirstFrame)->Unit(benchmark::kMillisecond);

void BM_DesignPageScrollStep(benchmark::State &state)
{
    std::unique_ptr<QWidget> window = phone();
    auto *page = new EmberTideDesignSystemPage([] {}, window.get());
    page->setGeometry(window->rect());
    window->show();
    QCoreApplication::processEvents();
    QScrollBar *bar = page->screen()->list()->verticalScrollBar();
    QImage frame(390, 844, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ * 40) % std::max(1, bar->maximum()));
        paint(window.get(), frame);
    }
    state.counters["height"] = double(bar->maximum() + 844);
}
BENCHMARK(BM_DesignPageScrollStep)->Unit(benchmark::kMillisecond);

void BM_NutritionLogFood(benchmark::State &state)
{
    std::unique_ptr<QWidget> window = phone();
    auto *tracker = new EmberTideApp({}, QDateTime(QDate(2026, 9, 28), QTime(9, 41)), window.get());
    tracker->setGeometry(window->rect());
    window->show();
    tracker->controller()->setTab(2);
    settle();
    auto *tab = qobject_cast<EmberTide::NutritionScreen *>(tracker->findChild<EmberTide::Shell *>()->tabView());
    QImage frame(390, 844, QImage::Format_ARGB32_Premultiplied);
    const EtFood food = EtData::quickAdds().at(2).food;
    for (auto _ : state) {
        EmberTide::logFood(tab, food);
        paint(window.get(), frame);
        state.PauseTiming();
        // Back to the seeded log, so every round draws the same page.
        tracker->controller()->removeEntry(tracker->controller()->log().last());
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NutritionLogFood)->Unit(benchmark::kMillisecond);

// A message while another one shows, as logging foods one after another does: the old bar starts
// to fade, the next one is filled, placed and shown; nothing is painted.
void BM_TrackerSnackReplaces(benchmark::State &state)
{
    std::unique_ptr<QWidget> window = phone();
    auto *tracker = new EmberTideApp({}, QDateTime(QDate(2026, 9, 28), QTime(9, 41)), window.get());
    tracker->setGeometry(window->rect());
    window->show();
    settle();
    QWidget *shell = tracker->findChild<EmberTide::Shell *>();
    int round = 0;
    for (auto _ : state) {
        const bool odd = ++round % 2;
        EmberTide::snack(shell, odd ? QStringLiteral("Apple added \u00B7 95 kcal") : QStringLiteral("Banana added \u00B7 105 kcal"),
                         EmberTide::SnackAction{QStringLiteral("Undo"), [] {}});
        settle();
    }
}
BENCHMARK(BM_TrackerSnackReplaces)->Unit(benchmark::kMicrosecond);

}  // namespace

WIDGET_BENCHMARK_MAIN()
