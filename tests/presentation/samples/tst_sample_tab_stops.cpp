// Tab through every tab screen of the two samples as a keyboard user would: each stop is on screen and
// looks different while it has the focus, and Tab comes round to where it started.
#include "support/test_main.h"

#include "debt_wise/loan_sample_harness.h"
#include "ember_tide/tracker_stage.h"
#include "fitness/fitness_harness.h"

#include "support/animation_clock.h"

#include "presentation/samples/debt_wise/loan_result_screen.h"
#include "presentation/samples/ember_tide/et_data.h"
#include "presentation/samples/ember_tide/et_frame.h"

#include <QApplication>
#include <QImage>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// A shown sample and what selects one of its tabs.
struct Sample {
    // The test holds a sample as std::unique_ptr<Sample>, so the harness and its window are
    // destroyed through this destructor.
    virtual ~Sample() = default;
    virtual QWidget *window() = 0;
    virtual void selectTab(int tab) = 0;
    // Opens the sample's first pushed screen: the loan's result, the tracker's session.
    virtual void openPushed() = 0;
};

struct LoanSample : Sample {
    explicit LoanSample(QSize size)
    {
        s.window.resize(size);
        QCoreApplication::processEvents();
    }
    QWidget *window() override { return &s.window; }
    void selectTab(int tab) override { s.controller()->setTab(tab); }
    void openPushed() override
    {
        // The builder takes its own copy of the input, so the pushed page does not depend on the
        // controller at the time the route calls it.
        const LoanInput input = s.controller()->input();
        s.nav()->push(Route::page([input] { return new LoanResultScreen(input); }));
    }
    PinnedSample s;
};

struct Tracker : Sample {
    explicit Tracker(QSize size) : stage(size) { QApplication::setActiveWindow(&stage.window); }
    QWidget *window() override { return &stage.window; }
    void selectTab(int tab) override { stage.controller()->setTab(tab); }
    void openPushed() override { EmberTide::openSession(stage.shell(), EtData::sessions().first()); }
    TrackerStage stage;
};

// The onboarding flow; its "tabs" are its steps, reached with the answers a user would have given.
struct Onboarding : Sample {
    Onboarding() { QApplication::setActiveWindow(host.root.get()); }
    QWidget *window() override { return host.root.get(); }
    void selectTab(int step) override
    {
        // The answers are all filled in before the first next(). For step 3 the loop below calls
        // next() three times and expects host.step() to be 3; a mismatch is recorded against the
        // running row and leaves just this method.
        host.cubit()->update([](FitnessProfile p) {
            p.goal = TrainingGoal::strength;
            p.gender = Gender::female;
            p.split = TrainingSplit::upperLower;
            p.name = QStringLiteral("Mai");
            return p;
        });
        for (int i = 0; i < step; ++i)
            host.cubit()->next();
        QCOMPARE(int(host.step()), step);
    }
    // Nothing to open: the -1 rows are made for the loan and the tracker alone.
    void openPushed() override {}
    FlowHost host;
};

using Make = std::function<std::unique_ptr<Sample>()>;

// Moves the animation clock on, then handles the events that follow from it. The test calls this
// before each grab, so that two pictures differ by the focus and not by a transition still under
// way.
void settle()
{
    larktest::AnimationClock::instance()->settle(400);
    QCoreApplication::processEvents();
}

// What the window shows around the widget (its ring may lie just outside it).
QImage around(QWidget *w)
{
    QWidget *win = w->window();
    // Example: a 50 by 20 widget at (0, 100) grows to (-6, 94, 62, 32), and clipping to the window
    // leaves (0, 94, 56, 32).
    const QRect box = QRect(w->mapTo(win, QPoint(0, 0)), w->size()).adjusted(-6, -6, 6, 6) & win->rect();
    // Grabs the window rather than the widget, so that what its parents or neighbours paint round
    // it is in the picture too.
    return win->grab(box).toImage();
}

// Names a stop for a failure message, for example QPushButton 'save' "Save loan"; an empty object
// name or accessible name is left out.
QString nameOf(const QWidget *w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QStringLiteral(" '") + w->objectName() + u'\'';
    if (!w->accessibleName().isEmpty())
        name += QStringLiteral(" \"") + w->accessibleName() + u'"';
    return name;
}

}  // namespace

// A column of type Make travels as a QVariant, which needs this declaration; it stands outside the
// unnamed namespace because the macro specialises a global Qt template.
Q_DECLARE_METATYPE(Make)

class TestSampleTabStops : public QObject {
    Q_OBJECT
private slots:
    void everyStopShowsItsFocus_data()
    {
        // The rows are all built before the first one runs. A row therefore carries a function
        // that makes its sample, and the window exists only while that row is tested.
        QTest::addColumn<Make>("make");
        QTest::addColumn<int>("tab");  // -1: the first pushed screen
        const QSize phone(393, 852);
        const QSize wide(900, 852);
        const QStringList loanTabs{QStringLiteral("calculator"), QStringLiteral("saved"), QStringLiteral("tools"),
                                   QStringLiteral("settings")};
        // Only the index reaches the sample and the name just labels the row, so the list has to
        // follow the controller's tab order.
        for (int tab = 0; tab < loanTabs.size(); ++tab) {
            QTest::addRow("loan, %s, phone", qPrintable(loanTabs[tab]))
                << Make([phone] { return std::make_unique<LoanSample>(phone); }) << tab;
            QTest::addRow("loan, %s, rail", qPrintable(loanTabs[tab]))
                << Make([wide] { return std::make_unique<LoanSample>(wide); }) << tab;
        }
        QTest::addRow("loan, result, phone") << Make([phone] { return std::make_unique<LoanSample>(phone); }) << -1;
        const QStringList trackerTabs{QStringLiteral("home"), QStringLiteral("workouts"), QStringLiteral("nutrition"),
                                      QStringLiteral("progress"), QStringLiteral("profile")};
        for (int tab = 0; tab < trackerTabs.size(); ++tab) {
            QTest::addRow("tracker, %s, phone", qPrintable(trackerTabs[tab]))
                << Make([phone] { return std::make_unique<Tracker>(phone); }) << tab;
            QTest::addRow("tracker, %s, rail", qPrintable(trackerTabs[tab]))
                << Make([wide] { return std::make_unique<Tracker>(wide); }) << tab;
        }
        QTest::addRow("tracker, session, phone") << Make([phone] { return std::make_unique<Tracker>(phone); }) << -1;
        // The onboarding's steps up to its summary (the loader and what follows it are timed).
        for (FitnessStep step : fitnessSteps()) {
            // Stopping at the first step past the summary relies on fitnessSteps() listing the
            // steps in rising order.
            if (int(step) > int(FitnessStep::summary))
                break;
            QTest::addRow("onboarding, %s", qPrintable(enumName(step)))
                << Make([] { return std::make_unique<Onboarding>(); }) << int(step);
        }
    }

    void everyStopShowsItsFocus()
    {
        QFETCH(Make, make);
        QFETCH(int, tab);
        std::unique_ptr<Sample> sample = make();
        QWidget *win = sample->window();
        QApplication::setActiveWindow(win);
        QVERIFY(QTest::qWaitForWindowActive(win));
        // Past the tabs: the first pushed screen.
        if (tab < 0)
            sample->openPushed();
        else
            sample->selectTab(tab);
        settle();

        QList<QWidget *> stops;
        QStringList faults;
        // One Tab press per pass. Landing on any stop already listed ends the walk, not just on
        // the first one; 120 is the upper bound on presses.
        for (int step = 0; step < 120; ++step) {
            // With nothing focused yet, the key goes to the window itself.
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(from ? from : win, Qt::Key_Tab);
            settle();
            QWidget *f = QApplication::focusWidget();
            QVERIFY2(f, "Tab left nothing focused");
            QVERIFY2(win->isAncestorOf(f), qPrintable(QStringLiteral("Tab left the sample for ") + nameOf(f)));
            if (stops.contains(f))
                break;
            stops << f;
            const QRect inWindow(f->mapTo(win, QPoint(0, 0)), f->size());
            // A stop may be hidden or clipped by its parents, or lie wholly outside the window: at
            // x = 400 in the 393 wide phone it intersects nothing. It keeps the focus, so the next
            // Tab goes on from it.
            if (f->visibleRegion().isEmpty() || !win->rect().intersects(inWindow)) {
                faults << QStringLiteral("off screen: ") + nameOf(f);
                continue;
            }
            const QImage focused = around(f);
            // The same surroundings are grabbed again without the focus; equal pictures mean that
            // the stop shows nothing.
            f->clearFocus();
            settle();
            const QImage unfocused = around(f);
            // Gives the focus back, or the next Tab would be sent to the window instead of
            // continuing from this stop.
            f->setFocus(Qt::TabFocusReason);
            settle();
            if (focused == unfocused)
                faults << QStringLiteral("no focus shown: ") + nameOf(f);
        }
        QVERIFY2(stops.size() > 1, "Tab found no stops");
        // Faults are gathered over the whole walk, so one failure names every stop at fault.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

LARK_TEST_MAIN(TestSampleTabStops)
#include "tst_sample_tab_stops.moc"
