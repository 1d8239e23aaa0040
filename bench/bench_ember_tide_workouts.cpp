// The Workouts tab re-renders on every character typed into its search field: one keystroke (the
// filtering, the in-place update of the lists, the layout and the repaint of what changed in the
// 393 x 852 tracker, as the window's backing store does it) must stay under 4 ms.
#include "core/design/theme_data.h"
#include "presentation/samples/ember_tide/ember_tide_app.h"
#include "presentation/samples/ember_tide/ember_tide_controller.h"
#include "presentation/samples/ember_tide/et_search_field.h"
#include "presentation/samples/ember_tide/et_shell.h"
#include "presentation/samples/ember_tide/et_workouts.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the paint events the repaints deliver.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void key(QWidget *target, int code, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

// Types "pres" and deletes it again, one character an iteration, so the lists change membership
// ("p" filters, "pr" filters further) as well as staying the same.
void BM_WorkoutsTypedCharacter(benchmark::State &state)
{
    QWidget window;
    window.resize(393, 852);
    Scope<ThemeData>::attach(&window, ThemeData::fallback(Brightness::light));
    ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(393, 852), {0, 59, 0, 34}, {0, 59, 0, 34}, {}});
    auto *tracker = new EmberTideApp({}, QDateTime(QDate(2026, 9, 28), QTime(9, 41)), &window);
    tracker->setGeometry(window.rect());
    window.show();
    QCoreApplication::processEvents();
    tracker->controller()->setTab(1);
    settle(1200);  // past the cross-fade and the reveals
    auto *workouts = qobject_cast<EmberTide::WorkoutsScreen *>(tracker->findChild<EmberTide::Shell *>()->tabView());
    QLineEdit *edit = workouts->searchField()->lineEdit();
    edit->setFocus();
    const QString word = QStringLiteral("pres");
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    int step = 0;
    for (auto _ : state) {
        const int at = step % (2 * word.size());
        if (at < word.size())
            key(edit, Qt::Key_A + (word[at].unicode() - 'a'), word.mid(at, 1));
        else
            key(edit, Qt::Key_Backspace, {});
        ++step;
        // The layout requests, then the repaint of the dirty area.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }
    qApp->removeEventFilter(&counter);
    state.counters["list changes"] = workouts->sessionBuilds() + workouts->programBuilds();
    state.counters["paints per key"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorkoutsTypedCharacter)->Unit(benchmark::kMillisecond);

}  // namespace

WIDGET_BENCHMARK_MAIN()
