// The transactions page over a full history of 2000 events: grouping by local day with the
// per-currency totals (goal: under 1 ms), the first frame after the stored history arrives (goal:
// within 50 ms), and one scroll step's repaint (goal: under 8 ms). Run as the app runs: with the local
// zone pinned at start-up, and times already in local time as the history store gives them.

#include "core/local_time_zone.h"
#include "presentation/transactions/transaction_list.h"
#include "presentation/transactions/transactions_cubit.h"
#include "presentation/transactions/transactions_screen.h"
#include "toolkit/screen_metrics.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimeZone>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEvents = 2000;

QList<AlertEvent> history()
{
    const QDateTime start = QDateTime(QDate(2025, 6, 1), QTime(22, 0), QTimeZone::utc()).toLocalTime();
    const char *const labels[] = {"Purchase", "Renewal", "Trial", "Refund", "Cancelled"};
    QList<AlertEvent> events;
    for (int i = 0; i < kEvents; ++i) {
        AlertEvent e;
        e.id = QStringLiteral("evt_%1").arg(i);
        e.at = start.addSecs(-i * 37 * 60);  // about 39 a day
        e.label = QString::fromLatin1(labels[i % 5]);
        e.type = e.label.toUpper();
        e.title = e.label;
        if (i % 5 != 4)
            e.amount = i % 5 == 3 ? -9.99 : (i % 5 == 2 ? 0.0 : 9.99 + i % 3);
        e.currency = i % 7 == 0 ? QStringLiteral("VND") : QStringLiteral("USD");
        if (e.currency == QLatin1String("VND") && e.amount)
            *e.amount *= 25000;
        e.store = i % 2 ? QStringLiteral("Google Play") : QStringLiteral("App Store");
        e.country = i % 3 ? QStringLiteral("VN") : QStringLiteral("US");
        e.product = QStringLiteral("Pro yearly");
        e.app = QStringLiteral("Example Notes");
        e.sourceName = QStringLiteral("Main webhook");
        e.environment = QStringLiteral("PRODUCTION");
        events.append(e);
    }
    return events;
}

TransactionsState ready(const QList<AlertEvent> &events)
{
    TransactionsState s;
    s.status = LoadStatus::ready;
    s.history = events;
    s.filter = TransactionFilter::all;
    return s;
}

void BM_GroupByDayWithTotals(benchmark::State &state)
{
    const QList<AlertEvent> events = history();
    for (auto _ : state) {
        QList<TransactionsScreen::Day> days = TransactionsScreen::groupByDay(events);
        benchmark::DoNotOptimize(days);
    }
}
BENCHMARK(BM_GroupByDayWithTotals)->Unit(benchmark::kMillisecond);

// A shown page still loading; then the stored history arrives and the page paints once.
void BM_FirstFrameAfterHistory(benchmark::State &state)
{
    const TransactionsState full = ready(history());
    for (auto _ : state) {
        state.PauseTiming();
        QWidget window;
        window.resize(1016, 760);
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(1016, 760), {}, {}, {}});
        auto *cubit = new TransactionsCubit(nullptr, QStringLiteral("ws"));
        cubit->showFixture(TransactionsState{});
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new TransactionsScreen(cubit));
        window.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        cubit->showFixture(full);
        window.repaint();

        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameAfterHistory)->Unit(benchmark::kMillisecond);

// One wheel notch's worth of scrolling through the list, repainted at once.
void BM_ScrollStep(benchmark::State &state)
{
    QWidget window;
    window.resize(1016, 760);
    ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(1016, 760), {}, {}, {}});
    auto *cubit = new TransactionsCubit(nullptr, QStringLiteral("ws"));
    cubit->showFixture(ready(history()));
    auto *screen = new TransactionsScreen(cubit);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(screen);
    window.show();
    QCoreApplication::processEvents();
    TransactionList *list = screen->view()->list();
    QScrollBar *bar = list->verticalScrollBar();
    window.repaint();
    int step = 72;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < 0)
            step = -step;
        bar->setValue(bar->value() + step);
        list->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    LocalTimeZone::pinWhenUnset();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return WidgetBench::run(argc, argv);
}
