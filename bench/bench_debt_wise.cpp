// The loan calculator recomputes and re-renders on every keystroke, and the balance chart repaints on every
// drag step: one keystroke in the amount field of a 35-year loan (regroup, setInput, the 420-month schedule,
// the screen brought up to date and painted) must stay under 4 ms, one drag step on a 35-year balance chart
// (seek and repaint) under 2 ms.
#include "presentation/samples/debt_wise/calc_screen.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

void key(QWidget *target, Qt::Key k, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void BM_CalculatorKeystroke(benchmark::State &state)
{
    QWidget window;
    window.resize(393, 852);
    auto *l = new QVBoxLayout(&window);
    l->setContentsMargins(0, 0, 0, 0);
    auto *sample = new DebtWiseApp;
    l->addWidget(sample);
    window.show();
    QCoreApplication::processEvents();
    sample->controller()->setInput(LoanInput().copyWith({.years = 35}), true);
    auto *calc = sample->findChild<CalcScreen *>();
    QLineEdit *edit = calc->amountField()->lineEdit();
    edit->setFocus();
    edit->end(false);
    bool grow = true;
    for (auto _ : state) {
        // A digit, then a deletion: the amount stays in the billions and the schedule stays 420 months.
        if (grow)
            key(edit, Qt::Key_5, QStringLiteral("5"));
        else
            key(edit, Qt::Key_Backspace, QString());
        grow = !grow;
        window.repaint();
        benchmark::DoNotOptimize(calc->preview());
    }
    if (!calc->preview() || calc->preview()->periods().size() != 420)
        state.SkipWithError("the schedule is not 35 years long");
}
BENCHMARK(BM_CalculatorKeystroke)->Unit(benchmark::kMillisecond);

void BM_BalanceChartDragStep(benchmark::State &state)
{
    QWidget window;
    window.resize(393, 400);
    // Light cards carry their shadows through an effect that repaints with them; dark ones a border.
    const Brightness brightness = state.range(0) ? Brightness::dark : Brightness::light;
    loanTheme(brightness).applyTo(&window);
    auto *l = new QVBoxLayout(&window);
    auto *chart = new DwBalanceChart(
        {.result = LoanResult::of(LoanInput(2'400'000'000, 9.5, 35, LoanMethod::annuity, 12, 1, 0, QDateTime(QDate(2026, 1, 10), QTime(9, 0))))});
    l->addWidget(chart);
    window.show();
    QCoreApplication::processEvents();
    QWidget *plot = chart->plot();
    const qreal w = plot->width();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 60), plot->mapToGlobal(QPointF(1, 60)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &press);
    int step = 0;
    for (auto _ : state) {
        const QPointF at((step++ % 100) / 100.0 * w, 60);
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plot, &move);
        plot->repaint();
        benchmark::DoNotOptimize(chart->cursor());
    }
}
BENCHMARK(BM_BalanceChartDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

WIDGET_BENCHMARK_MAIN()
