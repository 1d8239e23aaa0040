// The onboarding repaints its whole screen while it moves: one frame of a step switch (both views from
// their snapshots, the incoming one taken again) and one of the loader (a 420-point sphere over five
// check lines) must each paint in under 4 ms at 390 x 800.
#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "presentation/samples/fitness/fitness_flow_view.h"
#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "presentation/samples/fitness/fitness_plan_steps.h"
#include "presentation/samples/fitness/fitness_sample_content.h"
#include "toolkit/animation_controller.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A phone-sized window showing a flow at the step.
struct Phone {
    explicit Phone(FitnessStep step)
    {
        window = std::make_unique<QWidget>();
        window->resize(390, 800);
        ScreenMetrics::attach(window.get(), ScreenMetrics{QSizeF(390, 800), QMarginsF(0, 12, 0, 8),
                                                          QMarginsF(0, 12, 0, 8), {}});
        Scope<ThemeData>::attach(window.get(), LarkTheme::of(Brightness::light));
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        flow = new FitnessOnboardingFlow({.initialStep = step, .profile = sampleProfile()});
        column->addWidget(flow);
        window->show();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    FitnessOnboardingFlow *flow = nullptr;
};

void BM_StepSwitchFrame(benchmark::State &state)
{
    Phone phone(FitnessStep::goal);
    // Mid-switch: the clock does not run while the loop holds the thread.
    phone.flow->cubit()->next();
    FlowView *view = phone.flow->flowView();
    if (!view->isSwitching())
        state.SkipWithError("no switch running");
    QImage frame(QSize(390, 800), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // What one tick does: the incoming view again, then the paint.
        QPixmap incoming = view->currentView()->grab();
        benchmark::DoNotOptimize(incoming);
        QPainter p(&frame);
        phone.window->render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_StepSwitchFrame)->Unit(benchmark::kMillisecond);

void BM_LoaderFrame(benchmark::State &state)
{
    Phone phone(FitnessStep::building);
    auto *loader = qobject_cast<FitnessBuildingStep *>(phone.flow->flowView()->currentView());
    if (!loader) {
        state.SkipWithError("no loader");
        return;
    }
    loader->run()->setValue(0.5);
    QImage frame(QSize(390, 800), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&frame);
        phone.window->render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_LoaderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

WIDGET_BENCHMARK_MAIN()
