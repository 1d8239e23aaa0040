// The loan sample's schedule and saved-loans screens: switching the year on the schedule of a 35-year loan
// (the chips, the year card and its 12 rows brought up to date and painted) must stay under 8 ms, and the
// saved-loans tab with 200 loans (the demo flag on) must be built, laid out and painted under 50 ms: its
// first screenful, the rest following in batches between events (measured apart).
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_schedule_screen.h"
#include "presentation/samples/debt_wise/saved_screen.h"
#include "toolkit/navigator.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

LoanController::Clock pinned()
{
    const QDateTime now(QDate(2026, 3, 10), QTime(10, 0));
    return [now] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(now.toMSecsSinceEpoch())); };
}

struct Sample {
    QWidget window;
    DebtWiseApp *sample;

    Sample()
    {
        window.resize(393, 852);
        auto *l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        sample = new DebtWiseApp({}, nullptr, pinned());
        l->addWidget(sample);
        window.show();
        QCoreApplication::processEvents();
    }
};

void BM_ScheduleYearSwitch(benchmark::State &state)
{
    Sample s;
    const LoanResult result = LoanResult::of(
        LoanInput(2'400'000'000, 9.5, 35, LoanMethod::annuity, 12, 1, 0, QDateTime(QDate(2026, 1, 10), QTime(9, 0))));
    s.sample->navigator()->push(Route::page([result] { return new LoanScheduleScreen(result); }));
    // Past the push transition.
    QEventLoop wait;
    QTimer::singleShot(400, &wait, &QEventLoop::quit);
    wait.exec();
    auto *schedule = qobject_cast<LoanScheduleScreen *>(s.sample->navigator()->currentRoute()->content());
    if (!schedule) {
        state.SkipWithError("no schedule screen");
        return;
    }
    int year = 1;
    for (auto _ : state) {
        year = year % 35 + 1;
        schedule->setYear(year);
        s.window.repaint();
        benchmark::DoNotOptimize(schedule->rows().size());
    }
    if (schedule->yearChips().size() != 35)
        state.SkipWithError("the schedule is not 35 years long");
}
BENCHMARK(BM_ScheduleYearSwitch)->Unit(benchmark::kMillisecond);

void BM_SavedListOf200(benchmark::State &state)
{
    Sample s;
    LoanController *c = s.sample->controller();
    c->setPro(true);
    for (int i = 0; i < 197; ++i)
        c->save(QStringLiteral("Khoản vay %1").arg(i), LoanInput(100'000'000 + i * 1'000'000, 8 + i % 5, 5 + i % 25));
    for (auto _ : state) {
        auto *screen = new SavedScreen(s.sample);
        screen->resize(393, 852);
        screen->show();
        screen->repaint();
        benchmark::DoNotOptimize(screen->items().size());
        state.PauseTiming();
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SavedListOf200)->Unit(benchmark::kMillisecond);

// The whole list of 200 ready: every loan has its item, cards made near the screen.
void BM_SavedListOf200Complete(benchmark::State &state)
{
    Sample s;
    LoanController *c = s.sample->controller();
    c->setPro(true);
    for (int i = 0; i < 197; ++i)
        c->save(QStringLiteral("Khoản vay %1").arg(i), LoanInput(100'000'000 + i * 1'000'000, 8 + i % 5, 5 + i % 25));
    for (auto _ : state) {
        auto *screen = new SavedScreen(s.sample);
        screen->resize(393, 852);
        screen->show();
        while (!screen->isComplete())
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(screen->items().size());
        state.PauseTiming();
        if (screen->items().size() != 200)
            state.SkipWithError("not 200 items");
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SavedListOf200Complete)->Unit(benchmark::kMillisecond);

}  // namespace

WIDGET_BENCHMARK_MAIN()
