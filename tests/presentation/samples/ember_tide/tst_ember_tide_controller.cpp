// The tracker's state: start values, operations, derived values and the built-in tables behind them.
#include "support/test_main.h"

#include "presentation/samples/ember_tide/ember_tide_controller.h"
#include "presentation/samples/ember_tide/et_data.h"
#include "toolkit/tween.h"

#include <QSignalSpy>
#include <QtTest>
#include <ctime>
#include <functional>

namespace {

// Builds a local time, by default 09:00. The zone is the process's own, which the entry point sets
// to Berlin before any test runs.
QDateTime at(int y, int m, int d, int h = 9, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Reduces workouts to their names in list order, so one comparison checks both which workouts are
// present and how they are sorted.
QStringList names(const QList<EtWorkout> &workouts)
{
    QStringList out;
    for (const EtWorkout &w : workouts)
        out << w.name;
    return out;
}

QStringList names(const QList<EtProgram> &programs)
{
    QStringList out;
    for (const EtProgram &p : programs)
        out << p.name;
    return out;
}

// Looks a food up among the choices of the log screen. An unknown name gives a default EtFood
// instead of a failure, so a misspelt name has to be caught by the caller.
EtFood foodNamed(const QString &name)
{
    for (const EtFood &f : EtData::logFoodChoices())
        if (f.name == name)
            return f;
    return {};
}

}  // namespace

// Each test makes its own controller, nearly always with a fixed "now", so the results don't
// depend on the day of the run. A slot ending in _data fills the table for the test of the same
// name, which Qt Test then runs once for each row.
class TestEmberTideController : public QObject {
    Q_OBJECT
private slots:
    void freshController();
    void tablesAddUp();
    void loggingSumsAndFractions_data();
    void loggingSumsAndFractions();
    void idsGrowAndEntriesCompareByIdentity();
    void planAndWorkouts();
    void queries_data();
    void queries();
    void sortOrders_data();
    void sortOrders();
    void sessionSubtitles_data();
    void sessionSubtitles();
    void weightRanges_data();
    void weightRanges();
    void photoColorsRepeatEveryFour();
    void everyOperationNotifiesOnce();
    void recordDatesKeepTheCalendarDay();
};

// Pins the start state that the other tests count from, such as 3 workouts this week, 4 log
// entries and 1070 kcal.
void TestEmberTideController::freshController()
{
    const QDateTime now = at(2025, 3, 4);
    EmberTideController c(now);
    QCOMPARE(c.now(), now);
    QCOMPARE(c.tab(), 0);
    QVERIFY(c.themeMode() == ThemeMode::system);
    QCOMPARE(c.workoutsThisWeek(), 3);
    QCOMPARE(c.plan(), 0);
    QVERIFY(!c.planDone());
    QCOMPARE(c.query(), QString());
    QCOMPARE(c.filter(), QStringLiteral("All"));
    QVERIFY(c.range() == EtRange::sixMonths);
    QVERIFY(c.unread());
    QCOMPARE(c.log().size(), 4);
    // The seeded entries take the ids 0 to 3 in table order, so the first food logged afterwards
    // gets id 4.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(c.log()[i].id(), i);
        QCOMPARE(c.log()[i].food(), EtData::seedFoods()[i]);
    }
    QCOMPARE(c.kcal(), 1070);
    QCOMPARE(c.protein(), 112);
    QCOMPARE(c.carbs(), 142);
    QCOMPARE(c.fat(), 48);
    // The daily target is 2550 kcal: 2550 − 1070 leaves 1480, which is 0.5804 of the target, and
    // the 1070 eaten are 41.96%, shown as 42.
    QCOMPARE(c.kcalLeft(), 1480);
    QVERIFY(qAbs(c.leftFraction() - 0.5804) < 0.0005);
    QCOMPARE(c.consumedPct(), 42);
    QCOMPARE(names(c.sessions()), names(EtData::sessions()));
    QCOMPARE(c.programs().size(), 4);
    QCOMPARE(c.planWorkout().name, QStringLiteral("Upper Body Hypertrophy"));
    QCOMPARE(c.weightKg(), 78.2);

    // Without a given time, "today" is the moment it was made.
    const QDateTime before = QDateTime::currentDateTime();
    EmberTideController live;
    // A second of slack on either side keeps the check from depending on how the clock is read or
    // rounded.
    QVERIFY(live.now() >= before.addSecs(-1) && live.now() <= QDateTime::currentDateTime().addSecs(1));
}

void TestEmberTideController::tablesAddUp()
{
    QList<int> sets;
    for (const EtWorkout &w : EtData::sessions())
        sets << w.sets();
    // The counts are listed in table order, so a changed exercise shows up here. Swapping two
    // workouts with equal counts would not.
    QCOMPARE(sets, (QList<int>{12, 12, 13, 12, 13}));
    sets.clear();
    for (const EtWorkout &w : EtData::planWorkouts())
        sets << w.sets();
    QCOMPARE(sets, (QList<int>{18, 16, 18}));
    QCOMPARE(EtData::sessions()[0].exercises[0].detail(), QStringLiteral("3 \u00D7 12 \u00B7 Bodyweight"));
    QCOMPARE(EtData::programs()[0].workout.name, QStringLiteral("Lower Body Strength"));
    QCOMPARE(EtData::programs()[3].workout.name, QStringLiteral("Full Body Conditioning"));
    QCOMPARE(EtData::quickAdds().size(), 5);
    // A quick add stores its icon next to the food, which has one of its own; the two copies must
    // agree.
    for (const EtQuickAdd &q : EtData::quickAdds())
        QCOMPARE(q.icon, q.food.icon);
    QCOMPARE(EtData::logFoodChoices().size(), 7);
    QCOMPARE(EtData::logFoodChoices().last().name, QStringLiteral("Egg White Omelette"));
    // label() gives the text for the user, while toString() gives the type and value name, as in
    // "EtMealType.drink".
    QCOMPARE(label(EtLevel::intermediate), QStringLiteral("Intermediate"));
    QCOMPARE(toString(EtMealType::drink), QStringLiteral("EtMealType.drink"));
    QCOMPARE(label(EtRange::sixMonths), QStringLiteral("Last 6 Months"));
    QCOMPARE(toString(EtRange::year), QStringLiteral("EtRange.year"));
    QCOMPARE(EtData::monthAbbreviations().size(), 12);
    QCOMPARE(EtData::weekdayNames().first(), QStringLiteral("Monday"));
    QCOMPARE(EtData::weekdayNames().last(), QStringLiteral("Sunday"));
}

// The expected values include the 1070 kcal already in the log, not just the foods a row adds.
void TestEmberTideController::loggingSumsAndFractions_data()
{
    QTest::addColumn<QStringList>("foods");
    QTest::addColumn<int>("kcal");
    QTest::addColumn<int>("left");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("pct");
    // The two foods add 770 kcal to the seeded 1070, giving 1840. That leaves 2550 − 1840 = 710,
    // and 1840 / 2550 is 72.2%, rounded to 72.
    QTest::newRow("salmon and a bar") << QStringList{"Salmon & Rice", "Protein Bar"} << 1840 << 710 << 710 / 2550.0
                                      << 72;
    QTest::newRow("water adds nothing") << QStringList{"Water \u00B7 250 ml"} << 1070 << 1480 << 1480 / 2550.0 << 42;
    // Three salmon meals of 560 kcal bring the total to 2750. What is left stops at 0 instead of
    // going to −200, and so does the fraction, but the percentage may pass 100: 2750 / 2550 is
    // 107.8, shown as 108.
    QTest::newRow("past the target") << QStringList{"Salmon & Rice", "Salmon & Rice", "Salmon & Rice"} << 2750 << 0
                                     << 0.0 << 108;
}

void TestEmberTideController::loggingSumsAndFractions()
{
    QFETCH(QStringList, foods);
    QFETCH(int, kcal);
    QFETCH(int, left);
    QFETCH(double, fraction);
    QFETCH(int, pct);
    EmberTideController c(at(2025, 3, 4));
    for (const QString &name : foods) {
        const EtFood f = foodNamed(name);
        // Stops on a name that is not in the table; otherwise an empty food would be logged and
        // the sums below would fail with no hint of the cause.
        QCOMPARE(f.name, name);
        c.logFood(f);
    }
    QCOMPARE(c.kcal(), kcal);
    QCOMPARE(c.kcalLeft(), left);
    QCOMPARE(c.leftFraction(), fraction);
    QCOMPARE(c.consumedPct(), pct);
}

// Ids must never be reused and entries must be told apart even when they hold the same food, since
// removing one of two equal meals may not touch the other.
void TestEmberTideController::idsGrowAndEntriesCompareByIdentity()
{
    EmberTideController c(at(2025, 3, 4));
    const EtFood apple = foodNamed(QStringLiteral("Apple"));
    const EtLogEntry first = c.logFood(apple);
    QCOMPARE(first.id(), 4);
    QCOMPARE(c.log().last(), first);
    c.removeEntry(first);
    QCOMPARE(c.log().size(), 4);
    const EtLogEntry second = c.logFood(apple);
    // Id 4 was freed by the removal above, yet the next entry gets 5: the id comes from a running
    // count, not from the length of the log.
    QCOMPARE(second.id(), 5);

    // Same food, different entries: removing one leaves the other.
    const EtLogEntry third = c.logFood(apple);
    QVERIFY(!(second == third));
    c.removeEntry(third);
    QCOMPARE(c.log().size(), 5);
    QCOMPARE(c.log().last(), second);

    // An entry that was never logged, even one that looks the same, changes nothing.
    c.removeEntry(EtLogEntry(5, apple));
    // This entry was logged once but is already gone, so removing it a second time must leave the
    // log alone as well.
    c.removeEntry(first);
    QCOMPARE(c.log().size(), 5);

    // The log handed out is a copy.
    QList<EtLogEntry> copy = c.log();
    copy.clear();
    // Clearing the copy must not reach the controller's own log, which still holds the four seeded
    // entries and the second apple.
    QCOMPARE(c.log().size(), 5);
}

// Follows the plan's index, its done mark and the weekly count through a mix of swaps and
// completions; each step builds on the state left by the one before.
void TestEmberTideController::planAndWorkouts()
{
    EmberTideController c(at(2025, 3, 4));
    c.swapPlan();
    c.swapPlan();
    // Two swaps move the index from 0 to 2, the last of the three plan workouts, so the next swap
    // below wraps round to 0.
    QCOMPARE(c.plan(), 2);
    c.completeWorkout(true);
    QVERIFY(c.planDone());
    QCOMPARE(c.workoutsThisWeek(), 4);
    // Swapping brings in another workout, so the done mark is cleared, while the 4 workouts
    // already counted this week remain.
    c.swapPlan();
    QCOMPARE(c.plan(), 0);
    QVERIFY(!c.planDone());

    // Not today: the count grows, the plan's state stays whatever it was.
    c.completeWorkout(false);
    QCOMPARE(c.workoutsThisWeek(), 5);
    QVERIFY(!c.planDone());
    c.completeWorkout(true);
    c.completeWorkout(false);
    // Both calls count, taking 5 to 7. The second one is not for today, so it leaves the done mark
    // set by the first.
    QCOMPARE(c.workoutsThisWeek(), 7);
    QVERIFY(c.planDone());
}

// Each row lists the matching sessions and programs in table order. Both lists are filtered by the
// same query, so a hit in one with none in the other is part of the expectation.
void TestEmberTideController::queries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("sessions");
    QTest::addColumn<QStringList>("programs");
    // Blanks at the ends and letter case are ignored. Neither of the two names contains "press",
    // so the search must look at more of a session than its name.
    QTest::newRow("PRESS with blanks") << " PRESS " << QStringList{"Core Crusher", "Push Day"} << QStringList{};
    QTest::newRow("beginner") << "beginner" << QStringList{} << QStringList{"Mobility Foundations"};
    // An empty query, or one of blanks only as in the next row, filters nothing and returns both
    // full tables.
    QTest::newRow("empty") << "" << names(EtData::sessions()) << names(EtData::programs());
    QTest::newRow("blanks only") << "   " << names(EtData::sessions()) << names(EtData::programs());
    QTest::newRow("focus") << "recovery" << QStringList{"Mobility Flow"} << QStringList{};
    // The level is searched for programs but not for sessions: the first session is itself
    // Intermediate, yet no session is expected here.
    QTest::newRow("level label") << "intermediate" << QStringList{}
                                        << QStringList{"Lean Muscle Build", "Hybrid Athlete"};
}

void TestEmberTideController::queries()
{
    QFETCH(QString, query);
    QFETCH(QStringList, sessions);
    QFETCH(QStringList, programs);
    EmberTideController c(at(2025, 3, 4));
    c.setQuery(query);
    // The query is kept as typed, blanks included; trimming applies to the matching alone, so a
    // text field bound to it would not lose a space while the user types.
    QCOMPARE(c.query(), query);
    QCOMPARE(names(c.sessions()), sessions);
    QCOMPARE(names(c.programs()), programs);
}

// The filter picks a sort order and hides nothing: each row with an empty query returns all five
// sessions.
void TestEmberTideController::sortOrders_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Difficulty") << "Difficulty" << ""
                                << QStringList{"Core Crusher", "Mobility Flow", "Full Body Burn", "Push Day",
                                               "Leg Day Power"};
    // On this table, sorting by duration gives the same order as sorting by difficulty, so these
    // two rows alone can't show that the two filters differ.
    QTest::newRow("Duration") << "Duration" << ""
                              << QStringList{"Core Crusher", "Mobility Flow", "Full Body Burn", "Push Day",
                                             "Leg Day Power"};
    QTest::newRow("Muscle Group") << "Muscle Group" << ""
                                  << QStringList{"Push Day", "Core Crusher", "Full Body Burn", "Leg Day Power",
                                                 "Mobility Flow"};
    QTest::newRow("All") << "All" << "" << names(EtData::sessions());
    QTest::newRow("unknown text keeps table order") << "Calories" << "" << names(EtData::sessions());
    // The query narrows the list and the sort order applies to what remains.
    QTest::newRow("Difficulty after a query") << "Difficulty" << "press" << QStringList{"Core Crusher", "Push Day"};
}

void TestEmberTideController::sortOrders()
{
    QFETCH(QString, filter);
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    EmberTideController c(at(2025, 3, 4));
    c.setFilter(filter);
    c.setQuery(query);
    QCOMPARE(names(c.sessions()), expected);
}

// The filter decides what leads the subtitle. Muscle group and difficulty put their own value
// before the duration; the other two start with the duration and end with the muscle group.
void TestEmberTideController::sessionSubtitles_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("Muscle Group") << "Muscle Group" << "Full body \u2022 30 min";
    QTest::newRow("Difficulty") << "Difficulty" << "Intermediate \u2022 30 min";
    QTest::newRow("Duration") << "Duration" << "30 min \u2022 Full body";
    QTest::newRow("All") << "All" << "30 min \u2022 Full body";
}

void TestEmberTideController::sessionSubtitles()
{
    QFETCH(QString, filter);
    QFETCH(QString, subtitle);
    EmberTideController c(at(2025, 3, 4));
    c.setFilter(filter);
    QCOMPARE(c.sessionSubtitle(EtData::sessions().first()), subtitle);
}

// The weights are a fixed table and only the month labels depend on "now": the last label is the
// current month and the others count back from it.
void TestEmberTideController::weightRanges_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<EtRange>("range");
    QTest::addColumn<QList<double>>("weights");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("delta");
    const QList<double> all = EtData::monthlyWeights();
    const QList<double> six{81.9, 81.2, 80.8, 80.3, 79.6, 78.2};
    // The expected 1.4 is the step between the last two weights, 79.6 − 78.2. The whole six-month
    // span would be 81.9 − 78.2 = 3.7.
    QTest::newRow("March, six months") << at(2025, 3, 4) << EtRange::sixMonths << six
                                       << QStringList{"Oct", "Nov", "Dec", "Jan", "Feb", "Mar"} << "1.4";
    QTest::newRow("March, year") << at(2025, 3, 4) << EtRange::year << all
                                 << QStringList{"Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan",
                                                "Feb", "Mar"}
                                 << "6.9";
    // Late January checks two edges: the labels run back into the year before, and counting months
    // back from the 31st must not skip or repeat the shorter ones.
    QTest::newRow("January, six months") << at(2025, 1, 31) << EtRange::sixMonths << six
                                         << QStringList{"Aug", "Sep", "Oct", "Nov", "Dec", "Jan"} << "1.4";
    // Five minutes into the new year the last label must already be January.
    QTest::newRow("January, year") << at(2025, 1, 1, 0, 5) << EtRange::year << all
                                   << QStringList{"Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
                                                  "Dec", "Jan"}
                                   << "6.9";
}

void TestEmberTideController::weightRanges()
{
    QFETCH(QDateTime, now);
    QFETCH(EtRange, range);
    QFETCH(QList<double>, weights);
    QFETCH(QStringList, labels);
    QFETCH(QString, delta);
    EmberTideController c(now);
    c.setRange(range);
    QCOMPARE(c.weights(), weights);
    QCOMPARE(c.weightLabels(), labels);
    // Compared as text with one decimal, because 79.6 − 78.2 is not exactly 1.4 in binary floating
    // point.
    QCOMPARE(QString::number(c.weightDelta(), 'f', 1), delta);
    // The delta is the earlier weight minus the later one, so a loss is positive.
    QVERIFY(c.weightDelta() > 0);
    // The current weight is the same for each range and date in the table.
    QCOMPARE(c.weightKg(), 78.2);
}

// The photo colours come in a cycle of four, picked by index from the given palette.
void TestEmberTideController::photoColorsRepeatEveryFour()
{
    for (const EmberTideColors *p : {&EmberTideColors::light(), &EmberTideColors::dark()}) {
        QCOMPARE(etPhotoColors(*p, 4), etPhotoColors(*p, 0));
        QCOMPARE(etPhotoColors(*p, 7), etPhotoColors(*p, 3));
        // A negative index wraps too: −1 gives the colours of 3. The plain C++ remainder of −1 by
        // 4 would be −1, outside the cycle.
        QCOMPARE(etPhotoColors(*p, -1), etPhotoColors(*p, 3));
        QCOMPARE(etPhotoColors(*p, 3)[0], p->primary);
        // The fixed light ink darkens both palettes alike.
        const QColor ink = QColor::fromRgba(0xFF1B1816);
        QCOMPARE(etPhotoColors(*p, 2)[1], lerpColor(p->protein, ink, 0.55));
    }
    // The shared ink must not make the two themes look alike; the palette's own colours still tell
    // them apart.
    QVERIFY(etPhotoColors(EmberTideColors::light(), 0) != etPhotoColors(EmberTideColors::dark(), 0));
}

// Each operation must emit changed() exactly once, even if it sets the value already held or finds
// nothing to remove. Listeners can rely on one signal for each call.
void TestEmberTideController::everyOperationNotifiesOnce()
{
    EmberTideController c(at(2025, 3, 4));
    // Logged before the list runs, so that "removeEntry" has a real entry to take out and
    // "removeEntry missing" then meets the same entry already gone.
    const EtLogEntry entry = c.logFood(foodNamed(QStringLiteral("Apple")));
    // The order matters, as the operations share one controller: each "same" case must run before
    // the case that changes that value.
    const QList<std::pair<const char *, std::function<void()>>> operations = {
        {"setTab same", [&] { c.setTab(0); }},
        {"setTab", [&] { c.setTab(3); }},
        {"setThemeMode same", [&] { c.setThemeMode(ThemeMode::system); }},
        {"setThemeMode", [&] { c.setThemeMode(ThemeMode::dark); }},
        {"setQuery same", [&] { c.setQuery(QString()); }},
        {"setQuery", [&] { c.setQuery(QStringLiteral("leg")); }},
        {"setFilter same", [&] { c.setFilter(QStringLiteral("All")); }},
        {"setFilter", [&] { c.setFilter(QStringLiteral("Duration")); }},
        {"setRange same", [&] { c.setRange(EtRange::sixMonths); }},
        {"setRange", [&] { c.setRange(EtRange::year); }},
        {"swapPlan", [&] { c.swapPlan(); }},
        {"completeWorkout today", [&] { c.completeWorkout(true); }},
        {"completeWorkout", [&] { c.completeWorkout(false); }},
        {"logFood", [&] { c.logFood(foodNamed(QStringLiteral("Banana"))); }},
        {"removeEntry", [&] { c.removeEntry(entry); }},
        {"removeEntry missing", [&] { c.removeEntry(entry); }},
        {"markRead", [&] { c.markRead(); }},
        {"markRead again", [&] { c.markRead(); }},
    };
    for (const auto &[name, run] : operations) {
        // A new spy for each operation starts at zero, so signals from earlier operations are not
        // counted.
        QSignalSpy spy(&c, &EmberTideController::changed);
        run();
        // The operation's name is the failure message, because the line number is the same for all
        // of them.
        QVERIFY2(spy.count() == 1, name);
    }
    QVERIFY(!c.unread());
}

void TestEmberTideController::recordDatesKeepTheCalendarDay()
{
    // Just after midnight, five days after the spring clock change (31 March 2024 in Berlin):
    // whole 24-hour steps back would land at 23:30 on the day before.
    const QDateTime now = at(2024, 4, 5, 0, 30);
    // Confirms that the Berlin zone took effect: 7200 seconds is UTC+2, summer time. In a zone
    // without the clock change the dates below would come out right even with plain 24-hour steps.
    QVERIFY(now.offsetFromUtc() == 7200);
    EmberTideController c(now);
    const QList<EtRecord> r = c.records();
    QCOMPARE(r.size(), 4);
    // The records lie 16, 35, 9 and 22 calendar days before 5 April. All four dates fall before
    // the clock change on 31 March, so each of them is counted back across it.
    const QList<std::tuple<QString, QString, QDate, bool, EtTone>> expected = {
        {"Bench Press", "105", QDate(2024, 3, 20), true, EtTone::neutral},
        {"Deadlift", "140", QDate(2024, 3, 1), false, EtTone::carbs},
        {"Squat", "125", QDate(2024, 3, 27), true, EtTone::protein},
        {"Overhead Press", "62.5", QDate(2024, 3, 14), false, EtTone::fat},
    };
    for (int i = 0; i < 4; ++i) {
        const auto &[lift, value, date, isNew, tone] = expected[i];
        QCOMPARE(r[i].lift, lift);
        QCOMPARE(r[i].value, value);
        QCOMPARE(r[i].date.date(), date);
        // The time of day stays at 00:30 as well, although the offset from UTC differs between the
        // two dates.
        QCOMPARE(r[i].date.time(), QTime(0, 30));
        QCOMPARE(r[i].isNew, isNew);
        QVERIFY(r[i].tone == tone);
    }
    QCOMPARE(r[1].icon, QStringLiteral("trending_up_rounded"));
    // Made afresh on each read.
    QCOMPARE(c.records(), r);
}

// The record dates are checked across a clock change, so the class runs in Berlin time.
LARK_TEST_ENTRY
{
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    TestEmberTideController test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ember_tide_controller.moc"
