// The tracker's Nutrition, Progress and Profile tabs end to end in a running tracker: the summary and
// the log, logging and undo, the two sheets of days and records, the weight ranges, the profile's
// tiles and the dark-mode switch.
#include "support/test_main.h"

#include "tracker_stage.h"

#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_achievements.h"
#include "presentation/samples/ember_tide/et_bars.h"
#include "presentation/samples/ember_tide/et_button.h"
#include "presentation/samples/ember_tide/et_data.h"
#include "presentation/samples/ember_tide/et_icon_button.h"
#include "presentation/samples/ember_tide/et_labels.h"
#include "presentation/samples/ember_tide/et_capsule_chart.h"
#include "presentation/samples/ember_tide/et_count_up.h"
#include "presentation/samples/ember_tide/et_frame.h"
#include "presentation/samples/ember_tide/et_nutrition.h"
#include "presentation/samples/ember_tide/et_profile.h"
#include "presentation/samples/ember_tide/et_progress.h"
#include "presentation/samples/ember_tide/et_quick_add_chip.h"
#include "presentation/samples/ember_tide/et_ring.h"
#include "presentation/samples/ember_tide/et_section_header.h"
#include "presentation/samples/ember_tide/et_select.h"
#include "presentation/samples/ember_tide/et_session.h"
#include "toolkit/wrap_layout.h"
#include "presentation/samples/ember_tide/et_settings_tile.h"
#include "presentation/samples/ember_tide/et_surface.h"
#include "presentation/samples/ember_tide/et_switch_tile.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_tiles.h"

#include "toolkit/overlay_host.h"

#include <QAccessible>
#include <QTimeZone>
#include <QtTest>

namespace {

// Null when the app has no overlay host, when no snack is up, or when the one shown is not an
// EmberTide::SnackBar, since qobject_cast turns a foreign type into null.
EmberTide::SnackBar *currentSnack(EmberTideApp *app)
{
    OverlayHost *host = OverlayHost::of(app->root());
    return host ? qobject_cast<EmberTide::SnackBar *>(host->currentSnack()) : nullptr;
}

// An empty string stands for "no snack", so a comparison against the expected text fails cleanly
// instead of dereferencing null.
QString snackText(EmberTideApp *app)
{
    EmberTide::SnackBar *s = currentSnack(app);
    return s ? s->text() : QString();
}

// Switches tabs the way a user does and hands back the screen of type T. Index and type have to
// agree: here 2 goes with NutritionScreen, 3 with ProgressScreen and 4 with ProfileScreen. With a
// mismatched pair the wait runs its full 3 seconds and the result is null.
template <typename T>
T *openTab(TrackerStage &stage, int index)
{
    tap(stage.shell()->tabBar()->slot(index));
    // Both conditions matter: the screen may already exist while the shell is still fading, and
    // taps or geometry checks should only start once the fade is over. Failure is reported as null
    // because QVERIFY returns without a value and so cannot be used in a function that returns a
    // pointer.
    if (!QTest::qWaitFor([&] { return stage.tab<T>() && !stage.shell()->isFading(); }, 3000))
        return nullptr;
    return stage.tab<T>();
}

// The sheet on top once it is shown.
QWidget *openedSheet(TrackerStage &stage)
{
    // A sheet counts only at depth 2, meaning exactly one route above the tracker's base. A tap
    // that opened nothing leaves depth 1 and gives null, as does a second route stacked on the
    // first. Callers check the pointer with QVERIFY before using it.
    Route *r = stage.navigator()->currentRoute();
    QWidget *sheet = r ? r->content() : nullptr;
    if (!sheet || stage.navigator()->depth() != 2)
        return nullptr;
    return QTest::qWaitFor([&] { return sheet->isVisible(); }, 3000) ? sheet : nullptr;
}

// Joins title and subtitle into one string per row, so that a single list comparison covers the
// count, the order and both texts.
QStringList rowTexts(const QList<EtMealRow *> &rows)
{
    QStringList out;
    for (EtMealRow *r : rows)
        out << r->titleView()->text() + QStringLiteral(" | ") + r->subtitleView()->text();
    return out;
}

// Ids in log order. They tell apart two entries of the same food, which names and calories cannot.
QList<int> logIds(EmberTideController *c)
{
    QList<int> ids;
    for (const EtLogEntry &e : c->log())
        ids << e.id();
    return ids;
}

}  // namespace

// QtTest runs each private slot as a test of its own, and a slot ending in _data supplies the rows
// for the test it is named after. The tests build their own TrackerStage, so food logged or a
// theme switched in one does not carry over into the next.
class TestEmberTideTabs : public QObject {
    Q_OBJECT
private slots:
    void freshNutrition();
    void quickAddTwiceUndoesItsOwnEntry();
    void logFoodSheetLogsAfterClosing();
    void rowTapShowsMacros();
    void pastTheTarget();
    void lastSevenDaysByCalendarDay();
    void weightRanges();
    void barFractions();
    void recordTilesAndHistory();
    void achievements();
    void profileWorkoutsFollowSessions();
    void notInSample_data();
    void notInSample();
    void notificationsDotGoesOnce();
    void darkModeSwitchIsExplicit_data();
    void darkModeSwitchIsExplicit();
    void closeButtonOnlyWithExit();
};

// Pins the starting state the other nutrition tests count from: four entries, 320 + 450 + 160 +
// 140 = 1,070 kcal eaten against a target of 2,550.
void TestEmberTideTabs::freshNutrition()
{
    TrackerStage stage;
    auto *n = openTab<EmberTide::NutritionScreen>(stage, 2);
    QVERIFY(n);
    // The ring shows what is left, not what was eaten: 2,550 − 1,070 = 1,480. The displayed text
    // is polled because it may reach the figure later than the config, which is compared directly
    // below.
    QTRY_COMPARE(n->ring()->figure()->shownText(), QStringLiteral("1,480"));
    QCOMPARE(n->ring()->config().value, 1480.0 / 2550);
    // 1,070 / 2,550 is 41.96%, rounded to 42. The sentence speaks of the eaten share while the
    // ring's value is the remaining one, about 0.58, so the two move in opposite directions.
    QCOMPARE(n->consumedText()->text(), QStringLiteral("You have consumed 42% of your daily target."));
    // The figure in bodyStrong and ink, the rest in body and inkMuted.
    QCOMPARE(n->consumedText()->config().spans[1].token, &EmberTideColors::ink);
    // Tokens are pointers to members of EmberTideColors, not colours, so this holds whichever
    // palette is active.
    QCOMPARE(n->consumedText()->config().spans[0].token, &EmberTideColors::inkMuted);
    QStringList legend;
    for (const EtLegendItem &item : n->legend()->config().items)
        legend << item.label + QLatin1Char(' ') + item.value;
    QCOMPARE(legend, QStringList({QStringLiteral("Protein 112g"), QStringLiteral("Carbs 142g"), QStringLiteral("Fat 48g")}));
    // A legend colour has to be resolved against a palette before it can be compared; here the
    // light one, which the default stage uses.
    QCOMPARE(n->legend()->config().items[2].color.of(EmberTideColors::light()), EmberTideColors::light().fat);
    QCOMPARE(rowTexts(n->logRows()),
             QStringList({QString::fromUtf8("Oatmeal with Blueberries | Breakfast \u2022 320 kcal"),
                          QString::fromUtf8("Chicken Salad | Lunch \u2022 450 kcal"),
                          QString::fromUtf8("Greek Yogurt & Berries | Snack \u2022 160 kcal"),
                          QString::fromUtf8("Protein Shake | Snack \u2022 140 kcal")}));
    QCOMPARE(n->logRows()[0]->objectName(), QStringLiteral("et-log-0"));
    QCOMPARE(n->logRows()[1]->thumb()->glyphColor(), EmberTideColors::light().protein);
    QStringList chips;
    for (EtQuickAddChip *c : n->quickAdds())
        chips << c->config().label;
    QCOMPARE(chips, QStringList({QStringLiteral("Add Coffee"), QStringLiteral("Water (250ml)"), QStringLiteral("Apple"),
                                 QStringLiteral("Banana"), QStringLiteral("Protein Bar")}));
    auto *history = n->logHeader()->findChild<QWidget *>(QStringLiteral("etSectionIcon"));
    QCOMPARE(history->accessibleName(), QStringLiteral("Last 7 days"));
    QCOMPARE(n->logFoodButton()->accessibleName(), QStringLiteral("Log food"));
    // Below the status bar, the header first.
    QVERIFY(n->logFoodButton()->mapTo(stage.app, QPoint(0, 0)).y() >= 59 + 16);
}

// Logs the same food twice and undoes once. Undo has to be tied to the entry its own snack
// announced: removing by food could take the first water or both.
void TestEmberTideTabs::quickAddTwiceUndoesItsOwnEntry()
{
    TrackerStage stage;
    auto *n = openTab<EmberTide::NutritionScreen>(stage, 2);
    EtQuickAddChip *water = n->quickAdds()[1];
    tap(water);
    // The snack uses the food's own name, "Water · 250 ml", while the chip that was tapped is
    // labelled "Water (250ml)". The two texts are kept separately.
    QCOMPARE(snackText(stage.app), QString::fromUtf8("Water \u00B7 250 ml added \u00B7 0 kcal"));
    tap(water);
    // The seeded entries hold ids 0 to 3, so the two waters become 4 and 5. Water adds 0 kcal,
    // which means the calorie total could not show whether an entry was added or removed; the ids
    // can.
    QCOMPARE(logIds(stage.controller()), QList<int>({0, 1, 2, 3, 4, 5}));
    QCOMPARE(n->logRows().size(), 6);
    QCOMPARE(n->logRows()[5]->subtitleView()->text(), QString::fromUtf8("Drink \u2022 0 kcal"));
    // Fetched after the second tap, so this is the snack that belongs to entry 5, and its Undo is
    // the one under test.
    EmberTide::SnackBar *second = currentSnack(stage.app);
    QVERIFY(second && second->actionButton());
    QCOMPARE(second->actionButton()->accessibleName(), QStringLiteral("Undo"));
    tap(second->actionButton());
    // The second water goes; the first, the same food, stays.
    QCOMPARE(logIds(stage.controller()), QList<int>({0, 1, 2, 3, 4}));
    QCOMPARE(n->logRows().size(), 5);
    QCOMPARE(n->logRows()[4]->objectName(), QStringLiteral("et-log-4"));
    // Polled because the row's widget may outlive its removal from logRows() for a moment, for
    // instance while a deferred delete is pending.
    QTRY_VERIFY(!n->findChild<QWidget *>(QStringLiteral("et-log-5")));
}

void TestEmberTideTabs::logFoodSheetLogsAfterClosing()
{
    TrackerStage stage;
    auto *n = openTab<EmberTide::NutritionScreen>(stage, 2);
    tap(n->logFoodButton());
    QWidget *sheet = openedSheet(stage);
    QVERIFY(sheet);
    QStringList names;
    // findChildren walks the object tree in child order, so the names come out in the order the
    // rows were added to the sheet. The expected list depends on that.
    for (EtMealRow *row : sheet->findChildren<EtMealRow *>()) {
        names << row->titleView()->text();
        QVERIFY(!row->chevron());
    }
    QCOMPARE(names, QStringList({QStringLiteral("Flat White"), QString::fromUtf8("Water \u00B7 250 ml"), QStringLiteral("Apple"),
                                 QStringLiteral("Banana"), QStringLiteral("Protein Bar"), QStringLiteral("Salmon & Rice"),
                                 QStringLiteral("Egg White Omelette")}));
    // Rows in this sheet are named after their food, so renaming "Salmon & Rice" in the data would
    // make this lookup return null.
    auto *salmon = sheet->findChild<EtMealRow *>(QStringLiteral("etAddFood-Salmon & Rice"));
    reveal(salmon);
    tap(salmon);
    // One tap has to do four things: add 560 kcal to the seeded 1,070, close the sheet (depth back
    // to 1), show a snack with an Undo action and append the row to the tab underneath. The total
    // of 1,630 is 63.9% of 2,550, hence the 64% below.
    QCOMPARE(stage.controller()->kcal(), 1070 + 560);
    QCOMPARE(stage.navigator()->depth(), 1);
    QCOMPARE(snackText(stage.app), QString::fromUtf8("Salmon & Rice added \u00B7 560 kcal"));
    QVERIFY(currentSnack(stage.app)->actionButton());
    QCOMPARE(n->logRows().last()->titleView()->text(), QStringLiteral("Salmon & Rice"));
    QCOMPARE(n->consumedText()->text(), QStringLiteral("You have consumed 64% of your daily target."));
}

// Tapping a logged row only informs. The snack carries no action because there is nothing to undo,
// and the log still has its four entries afterwards.
void TestEmberTideTabs::rowTapShowsMacros()
{
    TrackerStage stage;
    auto *n = openTab<EmberTide::NutritionScreen>(stage, 2);
    EtMealRow *salad = n->logRows()[1];
    reveal(salad);
    tap(salad);
    QCOMPARE(snackText(stage.app), QString::fromUtf8("Chicken Salad: 40g protein \u00B7 20g carbs \u00B7 26g fat"));
    QVERIFY(!currentSnack(stage.app)->actionButton());
    QCOMPARE(stage.controller()->log().size(), 4);
}

// Covers the clamps once more has been eaten than the target allows: the ring stops at zero, the
// bar stops at full width, and only the percentage goes on past 100.
void TestEmberTideTabs::pastTheTarget()
{
    TrackerStage stage;
    auto *n = openTab<EmberTide::NutritionScreen>(stage, 2);
    // Logs straight through the controller, without the sheet, so the checks below also show that
    // the open tab follows changes it did not start itself.
    for (int i = 0; i < 3; ++i)
        stage.controller()->logFood(EtData::extraFoods().first());
    // 1070 + 3 × 560 = 2750.
    QCOMPARE(stage.controller()->kcal(), 2750);
    // 2,550 − 2,750 would be −200; both the ring's value and its figure stop at 0 instead.
    QCOMPARE(n->ring()->config().value, 0.0);
    QTRY_COMPARE(n->ring()->figure()->shownText(), QStringLiteral("0"));
    // Not clamped: 2,750 / 2,550 is 107.8%, shown as 108%.
    QCOMPARE(n->consumedText()->text(), QStringLiteral("You have consumed 108% of your daily target."));
    // Opened by a direct call here; the route through the header icon is exercised in
    // lastSevenDaysByCalendarDay.
    EmberTide::lastSevenDaysSheet(n);
    QWidget *sheet = openedSheet(stage);
    QVERIFY(sheet);
    auto *today = sheet->findChild<QWidget *>(QStringLiteral("etDay-0"));
    QCOMPARE(today->findChild<EtText *>(QStringLiteral("etDayKcal"))->text(), QStringLiteral("2,750 kcal"));
    EtProgressBar *bar = today->findChild<EtProgressBar *>();
    // The fill changes from the protein colour to the fat colour once a day passes the target.
    QCOMPARE(bar->fillColor(), EmberTideColors::light().fat);
    // The raw fraction would be about 1.08; capping it at 1.0 keeps the fill inside the track,
    // which the width check after it confirms in pixels. It is polled because the drawn value may
    // still be on its way to its end.
    QTRY_COMPARE(bar->drawnFraction(), 1.0);
    QCOMPARE(bar->fillRect().width(), qreal(bar->width()));
}

// Days must be counted on the calendar, not in steps of 24 hours. Around a clock change the two
// disagree, and a list built from hours would skip or repeat a day.
void TestEmberTideTabs::lastSevenDaysByCalendarDay()
{
    // Monday 30 March 2026, 00:30 in Berlin: the clocks went forward the night before, so 24 hours
    // back is already Saturday.
    const QTimeZone berlin("Europe/Berlin");
    // Without the zone's rules there is no clock change to test, so the test is skipped, not
    // failed.
    if (!berlin.isValid())
        QSKIP("no time-zone data");
    const QDateTime now(QDate(2026, 3, 30), QTime(0, 30), berlin);
    // Confirms the premise before relying on it. Sunday 29 March had only 23 hours, so 24 hours
    // before Monday 00:30 is Saturday 23:30, and Qt numbers Saturday 6. Stepping by hours would
    // therefore lose Sunday, whose row is expected below.
    QCOMPARE(now.addSecs(-24 * 3600).date().dayOfWeek(), 6);
    // The fixed clock is the last argument; the empty one before it is the exit callback, which
    // this test does not need.
    TrackerStage stage(QSize(393, 852), QMarginsF(0, 59, 0, 34), Brightness::light, {}, now);
    auto *n = openTab<EmberTide::NutritionScreen>(stage, 2);
    auto *icon = n->logHeader()->findChild<QWidget *>(QStringLiteral("etSectionIcon"));
    reveal(icon);
    tap(icon);
    QWidget *sheet = openedSheet(stage);
    QVERIFY(sheet);
    // The lookup has no name, so it takes the first EtText that findChild reaches. It relies on
    // the sheet's title being that one.
    QCOMPARE(sheet->findChild<EtText *>()->text(), QStringLiteral("Last 7 days"));
    QStringList days, fills;
    for (int i = 0; i <= 6; ++i) {
        auto *row = sheet->findChild<QWidget *>(QStringLiteral("etDay-%1").arg(i));
        QVERIFY(row);
        days << row->findChild<EtText *>(QStringLiteral("etDayName"))->text() + QStringLiteral(": ") +
                    row->findChild<EtText *>(QStringLiteral("etDayKcal"))->text();
        // Colours become words so that a failure prints readable lists. With a target of 2,550,
        // Thursday's 2,605 is over and the next highest, Saturday's 2,480, is not.
        fills << (row->findChild<EtProgressBar *>()->fillColor() == EmberTideColors::light().fat ? QStringLiteral("fat")
                                                                                                   : QStringLiteral("protein"));
    }
    QCOMPARE(days, QStringList({QStringLiteral("Today: 1,070 kcal"), QStringLiteral("Sunday, Mar 29: 2,310 kcal"),
                                QStringLiteral("Saturday, Mar 28: 2,480 kcal"), QStringLiteral("Friday, Mar 27: 1,990 kcal"),
                                QStringLiteral("Thursday, Mar 26: 2,605 kcal"), QStringLiteral("Wednesday, Mar 25: 2,250 kcal"),
                                QStringLiteral("Tuesday, Mar 24: 2,390 kcal")}));
    // Only 4 days ago went past the target.
    QCOMPARE(fills, QStringList({"protein", "protein", "protein", "protein", "fat", "protein", "protein"}));
    // The sheet keeps what it read when it opened.
    stage.controller()->logFood(EtData::extraFoods().first());
    // If the sheet followed the log, today would now read 1,630 kcal (1,070 + 560).
    QCOMPARE(sheet->findChild<QWidget *>(QStringLiteral("etDay-0"))->findChild<EtText *>(QStringLiteral("etDayKcal"))->text(),
             QStringLiteral("1,070 kcal"));
}

// Goes from six months to a year through the menu and back through the controller. The chart, its
// labels, the delta and the spoken description must change together each time.
void TestEmberTideTabs::weightRanges()
{
    TrackerStage stage;
    auto *p = openTab<EmberTide::ProgressScreen>(stage, 3);
    QVERIFY(p);
    QCOMPARE(p->chart()->config().values.size(), 6);
    QCOMPARE(p->chart()->config().labels, QStringList({"Apr", "May", "Jun", "Jul", "Aug", "Sep"}));
    // The six-month range reports the change for the current month only, not the 3.7 kg between
    // April's 81.9 and September's 78.2.
    QCOMPARE(p->deltaText()->text(), QStringLiteral("1.4kg this month"));
    QCOMPARE(p->chart()->config().semanticLabel, QStringLiteral("Body weight last 6 months: from 81.9 kg in Apr to 78.2 kg in Sep"));
    QCOMPARE(p->rangeSelect()->shownLabel(), QStringLiteral("Last 6 Months"));
    QTRY_COMPARE(p->weightBlock()->number()->shownText(), QStringLiteral("78.2 kg"));

    tap(p->rangeSelect());
    // The menu exists only after the select has been opened, so it has to be waited for before its
    // entries can be looked up. Entries are named by position; 1 is the year.
    QTRY_VERIFY(p->rangeSelect()->menu());
    QWidget *year = p->rangeSelect()->menu()->findChild<QWidget *>(QStringLiteral("etSelectEntry-1"));
    QVERIFY(year);
    tap(year);
    QTRY_VERIFY(stage.controller()->range() == EtRange::year);
    QCOMPARE(p->rangeSelect()->shownLabel(), QStringLiteral("Last Year"));
    QCOMPARE(p->chart()->config().values.size(), 12);
    // Unlike the six-month range, this delta spans the whole chart: 85.1 − 78.2 = 6.9.
    QCOMPARE(p->deltaText()->text(), QStringLiteral("6.9kg this year"));
    QVERIFY(p->chart()->config().semanticLabel.startsWith(QStringLiteral("Body weight last year: from 85.1 kg in Oct")));
    QVERIFY(p->chart()->config().semanticLabel.endsWith(QStringLiteral(" to 78.2 kg in Sep")));
    // Asks Qt's accessibility layer, so the description is known to reach a screen reader and not
    // just to sit in the config.
    QCOMPARE(QAccessible::queryAccessibleInterface(p->chart())->text(QAccessible::Name), p->chart()->config().semanticLabel);
    // The lightest month is the shortest bar, the heaviest the tallest.
    QCOMPARE(p->chart()->config().values.first(), 0.85);
    // Bars run between 0.55 and 0.85 of the height, scaled to the lightest and heaviest month
    // shown. The year starts at its heaviest, 85.1, and ends at its lightest, 78.2.
    QCOMPARE(p->chart()->config().values.last(), 0.55);

    // Set on the controller, not through the menu: the screen has to follow the range whoever
    // changes it.
    stage.controller()->setRange(EtRange::sixMonths);
    QCOMPARE(p->chart()->config().values.size(), 6);
    QCOMPARE(p->deltaText()->text(), QStringLiteral("1.4kg this month"));
}

void TestEmberTideTabs::barFractions()
{
    // With all weights equal the span is zero and there is nothing to scale by, so each bar gets
    // the middle of the band, 0.7.
    QCOMPARE(EmberTide::weightFractions({80, 80, 80}), QList<double>({0.7, 0.7, 0.7}));
    // The lightest maps to 0.55, the heaviest to 0.85 and the rest linearly between: 85 lies
    // halfway from 80 to 90, so 0.55 + 0.30 × 5 / 10 = 0.7.
    const QList<double> f = EmberTide::weightFractions({80, 90, 85});
    QCOMPARE(f.size(), 3);
    QCOMPARE(f[0], 0.55);
    QCOMPARE(f[1], 0.85);
    QVERIFY(qFuzzyCompare(f[2], 0.7));
    // No weights give no bars; finding a minimum and maximum must not be attempted on an empty
    // list.
    QCOMPARE(EmberTide::weightFractions({}), QList<double>());
}

// The tiles show one record per lift, while the history lists earlier records as well, newest
// first. The two can label the same lift differently: Deadlift's 140 kg of Aug 24 reads "Last set"
// on its tile and "New PR" in the history.
void TestEmberTideTabs::recordTilesAndHistory()
{
    TrackerStage stage;
    auto *p = openTab<EmberTide::ProgressScreen>(stage, 3);
    QStringList tiles;
    for (EtRecordTile *t : p->recordTiles())
        tiles << t->config().label + QLatin1Char(' ') + t->config().value + QLatin1Char(' ') + t->config().unit +
                     QStringLiteral(" | ") + t->config().footnote + (t->config().isNew ? QStringLiteral(" | new") : QString());
    // 28 September less 16, 35, 9 and 22 days.
    QCOMPARE(tiles, QStringList({QStringLiteral("Bench Press 105 kg | New PR! (Sep 12) | new"),
                                 QStringLiteral("Deadlift 140 kg | Last set: Aug 24"),
                                 QStringLiteral("Squat 125 kg | New PR! (Sep 19) | new"),
                                 QStringLiteral("Overhead Press 62.5 kg | Last set: Sep 6")}));
    // Two per row, of equal width and height, 12 apart.
    QList<EtRecordTile *> t = p->recordTiles();
    reveal(t[3]);
    QCOMPARE(t[0]->geometry().top(), t[1]->geometry().top());
    // Equal heights; widths within the odd pixel.
    QCOMPARE(t[0]->height(), t[1]->height());
    QCOMPARE(t[2]->height(), t[3]->height());
    QVERIFY(std::abs(t[0]->width() - t[1]->width()) <= 1);
    // QRect::right() is left + width − 1, hence the extra 1 taken off here and in the vertical
    // check that follows.
    QCOMPARE(t[1]->geometry().left() - t[0]->geometry().right() - 1, 12);
    QCOMPARE(t[2]->geometry().top() - t[0]->geometry().bottom() - 1, 12);

    auto *full = p->recordsHeader()->findChild<EtPressable *>();
    QVERIFY(full);
    QCOMPARE(full->accessibleName(), QStringLiteral("Full History"));
    reveal(full);
    tap(full);
    QWidget *sheet = openedSheet(stage);
    QVERIFY(sheet);
    QCOMPARE(sheet->findChild<EtText *>()->text(), QStringLiteral("Full history"));
    QStringList rows, glyphs;
    int fresh = 0;
    for (EtMealRow *row : sheet->findChildren<EtMealRow *>()) {
        rows << row->titleView()->text() + QStringLiteral(" | ") + row->subtitleView()->text();
        glyphs << row->thumb()->config().icon;
        QVERIFY(!row->chevron());
        // History rows are for reading only: no chevron and no tap handler.
        QVERIFY(!row->config().onTap);
        // The bool adds 0 or 1, which counts the rows with the record arrow. Three are expected:
        // Squat 125, Bench Press 105 and Deadlift 140.
        fresh += row->config().icon == QStringLiteral("north_east_rounded");
    }
    QCOMPARE(rows, QStringList({QString::fromUtf8("Squat \u00B7 125 kg | New PR \u00B7 Sep 19"),
                                QString::fromUtf8("Bench Press \u00B7 105 kg | New PR \u00B7 Sep 12"),
                                QString::fromUtf8("Overhead Press \u00B7 62.5 kg | Sep 6"),
                                QString::fromUtf8("Deadlift \u00B7 140 kg | New PR \u00B7 Aug 24"),
                                QString::fromUtf8("Bench Press \u00B7 102.5 kg | Aug 15"),
                                QString::fromUtf8("Squat \u00B7 120 kg | Aug 1")}));
    QCOMPARE(fresh, 3);
    QCOMPARE(glyphs[2], QStringLiteral("history_rounded"));
    QCOMPARE(glyphs[3], QStringLiteral("north_east_rounded"));
    // Colour goes with the glyph: rows 0 and 3 are records and use the positive colour, row 2 is
    // an ordinary set and stays muted.
    QCOMPARE(sheet->findChildren<EtMealRow *>()[0]->thumb()->glyphColor(), EmberTideColors::light().positive);
    QCOMPARE(sheet->findChildren<EtMealRow *>()[2]->thumb()->glyphColor(), EmberTideColors::light().inkMuted);
    QCOMPARE(sheet->findChildren<EtMealRow *>()[3]->thumb()->glyphColor(), EmberTideColors::light().positive);
}

void TestEmberTideTabs::achievements()
{
    TrackerStage stage;
    auto *p = openTab<EmberTide::ProgressScreen>(stage, 3);
    QStringList badges;
    for (EtBadge *b : p->badges())
        badges << b->config().label + (b->config().earned ? QString() : QStringLiteral(" (locked)"));
    QCOMPARE(badges, QStringList({QStringLiteral("12-day streak"), QStringLiteral("100 workouts"), QStringLiteral("Early bird"),
                                  QStringLiteral("Protein pro"), QStringLiteral("Marathon month (locked)"),
                                  QStringLiteral("Iron will (locked)")}));
    auto *pill = p->findChild<EtPill *>();
    QVERIFY(pill);
    QCOMPARE(pill->labelView()->text(), QStringLiteral("3 NEW"));
    // A two-line label gets the room for both lines in a layout that goes by size hints, too.
    QWidget holder;
    auto *wrap = new WrapLayout(&holder, 8, 8);
    auto *badge = new EtBadge({QStringLiteral("local_fire_department_outlined"), QStringLiteral("12-day streak"),
                               &EmberTideColors::primary, true});
    wrap->addWidget(badge);
    holder.resize(360, 300);
    holder.show();
    // The layout is applied when the window is shown, so label sizes are read only after it is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    EtText *label = badge->labelView();
    // The badge shows its label in capitals although the config keeps it as written. The holder is
    // 360 wide, far more than the text needs, so the break comes from the badge's own width.
    QCOMPARE(label->lines(), QStringList({QStringLiteral("12-DAY"), QStringLiteral("STREAK")}));
    // A height taken from a single-line hint would cut off the second line.
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
}

// Finishing a session has to raise the workout count on a profile tab that was already open
// underneath it.
void TestEmberTideTabs::profileWorkoutsFollowSessions()
{
    TrackerStage stage;
    auto *profile = openTab<EmberTide::ProfileScreen>(stage, 4);
    QVERIFY(profile);
    // Reads the config anew on each call, so the same lambda serves before and after the session.
    // value(0) yields a default stat instead of asserting if the list is empty.
    const auto workouts = [&] { return profile->header()->config().stats.value(0); };
    QCOMPARE(workouts(), (EtProfileStat{QStringLiteral("124"), QStringLiteral("Workouts")}));
    QCOMPARE(profile->header()->config().stats.value(2), (EtProfileStat{QStringLiteral("32"), QStringLiteral("Badges")}));
    QCOMPARE(profile->header()->config().subtitle, QString::fromUtf8("Fitness Enthusiast \u2022 Level 12"));

    EmberTide::openSession(profile, EtData::sessions().first());
    // The session is pushed as a route, so it is waited for before its widgets are looked up.
    QTRY_VERIFY(stage.top<EmberTide::SessionScreen>());
    auto *session = stage.top<EmberTide::SessionScreen>();
    QWidget *chip = session->findChild<QWidget *>(QStringLiteral("et-set-0-0"));
    reveal(chip);
    tap(chip);
    tap(session->finishButton());
    QTRY_COMPARE(stage.navigator()->depth(), 1);
    QCOMPARE(workouts().value, QStringLiteral("125"));
    // The config alone could change without a repaint of the text, so the new number is also
    // looked for among the header's visible labels.
    QList<EtText *> texts = profile->header()->findChildren<EtText *>();
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](EtText *t) { return t->text() == QStringLiteral("125"); }));
}

// The tile column holds the name that follows "etTile-" in a tile's object name. It is empty for
// the photo row, whose target is the camera button in the header and not a tile.
void TestEmberTideTabs::notInSample_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("text");
    QTest::newRow("photo") << QString() << QString::fromUtf8("The photo picker isn\u2019t part of this sample.");
    QTest::newRow("details") << "Personal Details" << QString::fromUtf8("Editing personal details isn\u2019t part of this sample.");
    QTest::newRow("apps") << "Connected Apps" << QString::fromUtf8("Connecting apps isn\u2019t part of this sample.");
    QTest::newRow("help") << "Help Center & FAQ" << QString::fromUtf8("The help center isn\u2019t part of this sample.");
}

void TestEmberTideTabs::notInSample()
{
    QFETCH(QString, tile);
    QFETCH(QString, text);
    TrackerStage stage;
    auto *profile = openTab<EmberTide::ProfileScreen>(stage, 4);
    // The cast gives both branches of the conditional a common type, as the button and the tile
    // are different widget classes.
    QWidget *target = tile.isEmpty() ? static_cast<QWidget *>(profile->header()->cameraButton())
                                     : profile->findChild<EtSettingsTile *>(QStringLiteral("etTile-") + tile);
    QVERIFY(target);
    reveal(target);
    tap(target);
    QCOMPARE(snackText(stage.app), text);
    // The answer is only a snack; no page or sheet may have been pushed.
    QCOMPARE(stage.navigator()->depth(), 1);
}

void TestEmberTideTabs::notificationsDotGoesOnce()
{
    TrackerStage stage;
    auto *profile = openTab<EmberTide::ProfileScreen>(stage, 4);
    EtSettingsTile *notifications = profile->tiles()[1];
    QCOMPARE(notifications->config().title, QStringLiteral("Notifications"));
    QVERIFY(notifications->unreadDot());
    reveal(notifications);
    tap(notifications);
    // The unread state lives in the controller and the tile mirrors it, which is why the dot is
    // still gone when the tab is opened again further down.
    QVERIFY(!stage.controller()->unread());
    QVERIFY(!notifications->unreadDot());
    QCOMPARE(snackText(stage.app), QString::fromUtf8("You\u2019re all caught up."));
    // Again: the same answer, and the dot stays gone on a fresh tab too.
    OverlayHost::of(stage.app->root())->hideSnack();
    // With the first snack hidden beforehand, the text compared next has to come from this second
    // tap.
    tap(notifications);
    QCOMPARE(snackText(stage.app), QString::fromUtf8("You\u2019re all caught up."));
    openTab<EmberTide::NutritionScreen>(stage, 2);
    // Assigned again so that the last check looks at the profile now on show, not at the one from
    // before the tab change.
    profile = openTab<EmberTide::ProfileScreen>(stage, 4);
    QVERIFY(!profile->tiles()[1]->unreadDot());
}

void TestEmberTideTabs::darkModeSwitchIsExplicit_data()
{
    QTest::addColumn<Brightness>("host");
    QTest::newRow("light host") << Brightness::light;
    QTest::newRow("dark host") << Brightness::dark;
}

void TestEmberTideTabs::darkModeSwitchIsExplicit()
{
    QFETCH(Brightness, host);
    TrackerStage stage(QSize(393, 852), QMarginsF(0, 59, 0, 34), host);
    auto *profile = openTab<EmberTide::ProfileScreen>(stage, 4);
    EtSwitchTile *dark = profile->darkModeTile();
    // Until the user touches it, the switch reflects the host's brightness.
    QCOMPARE(dark->switchConfig().value, host == Brightness::dark);
    reveal(dark);
    // A light host gives on, off, on, off: four taps. A dark host gives off, on, on, off, where
    // the repeated "on" is skipped, as a tap there would turn the switch off again. Both sequences
    // end at off, so the final check expects light.
    for (bool on : {host != Brightness::dark, host == Brightness::dark, true, false}) {
        if (dark->switchConfig().value == on)
            continue;
        tap(dark);
        // A tap stores a definite dark or light, even when the choice happens to match the host,
        // so the tracker no longer depends on the host's setting.
        QCOMPARE(stage.controller()->themeMode(), on ? ThemeMode::dark : ThemeMode::light);
        QCOMPARE(stage.app->brightness(), on ? Brightness::dark : Brightness::light);
        QCOMPARE(dark->switchConfig().value, on);
        // The whole tracker at once, this tab included.
        QCOMPARE(et(profile).canvas, on ? EmberTideColors::dark().canvas : EmberTideColors::light().canvas);
    }
    QCOMPARE(stage.controller()->themeMode(), ThemeMode::light);
}

void TestEmberTideTabs::closeButtonOnlyWithExit()
{
    {
        // The inner block destroys this first tracker before the second one is built.
        TrackerStage stage;
        auto *profile = openTab<EmberTide::ProfileScreen>(stage, 4);
        QVERIFY(!profile->closeButton());
        QVERIFY(profile->header()->mapTo(profile->column(), QPoint(0, 0)).y() >= 59 + 16 + 16);
    }
    int exits = 0;
    // The close button depends on this callback being given. The counter is declared before the
    // stage, so it outlives the tracker that holds a reference to it.
    TrackerStage stage(QSize(393, 852), QMarginsF(0, 59, 0, 34), Brightness::light, [&] { ++exits; });
    auto *profile = openTab<EmberTide::ProfileScreen>(stage, 4);
    QVERIFY(profile->closeButton());
    QCOMPARE(profile->closeButton()->accessibleName(), QStringLiteral("Close Ember Tide"));
    // At the right edge of the content.
    QCOMPARE(profile->closeButton()->mapTo(profile->column(), QPoint(profile->closeButton()->width(), 0)).x(),
             profile->column()->width() - 20);
    tap(profile->closeButton());
    // Exactly one exit per tap: the callback must neither be missed nor fire twice.
    QCOMPARE(exits, 1);
}

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
LARK_TEST_MAIN(TestEmberTideTabs)
#include "tst_ember_tide_tabs.moc"
