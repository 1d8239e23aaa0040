// The tracker's Home tab end to end: a fresh tracker's cards, today's plan and its menu.
#include "support/test_main.h"

#include "tracker_stage.h"

#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_bars.h"
#include "presentation/samples/ember_tide/et_button.h"
#include "presentation/samples/ember_tide/et_count_up.h"
#include "presentation/samples/ember_tide/et_header.h"
#include "presentation/samples/ember_tide/et_home.h"
#include "presentation/samples/ember_tide/et_menu.h"
#include "presentation/samples/ember_tide/et_ring.h"
#include "presentation/samples/ember_tide/et_session.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_tiles.h"

#include "toolkit/overlay_host.h"

#include <QAccessible>
#include <QtTest>

namespace {

// Reads the text of the snack bar the overlay host currently shows. With no host, or when the
// current snack is of another type, the result is an empty string, so a comparison with the
// expected text fails instead of crashing.
QString snackText(EmberTideApp *app)
{
    OverlayHost *host = OverlayHost::of(app->root());
    auto *snack = host ? qobject_cast<EmberTide::SnackBar *>(host->currentSnack()) : nullptr;
    return snack ? snack->text() : QString();
}

// Opens the plan menu and picks an entry.
void choosePlanEntry(TrackerStage &stage, int index)
{
    // Entry 0 is "Swap workout" and entry 1 is "Preview exercises", the order that
    // planCardMenuAndButton checks.
    auto *home = stage.tab<EmberTide::HomeScreen>();
    QVERIFY(home);
    EmberTide::MenuButton *menu = home->planCard()->menuButton();
    tap(menu);
    // The menu is looked up again after the tap because it exists only while open, and the entries
    // can be searched for only once it is there.
    QTRY_VERIFY(menu->menu());
    auto *entry = menu->menu()->findChild<QWidget *>(QStringLiteral("etMenuEntry-%1").arg(index));
    QVERIFY(entry);
    tap(entry);
    // Waiting until the popup is gone lets a caller open the menu again straight away, as the swap
    // loop and the preview test do.
    QTRY_VERIFY(!OverlayHost::of(stage.app->root())->currentPopup());
}

// Expects a session to be open or opening. It ticks one set, checks that the count went from
// nothing to 1, then taps finish, so the caller gets control back with the session being left.
void tickOneSetAndFinish(TrackerStage &stage)
{
    QTRY_VERIFY(stage.top<EmberTide::SessionScreen>());
    auto *session = stage.top<EmberTide::SessionScreen>();
    QWidget *chip = session->findChild<QWidget *>(QStringLiteral("et-set-0-0"));
    // The chip is brought into view first, so that the tap lands on a visible part of it.
    reveal(chip);
    tap(chip);
    QCOMPARE(session->completed(), 1);
    tap(session->finishButton());
}

}  // namespace

// Each slot builds its own TrackerStage and relies on its starting state: plan 0, not done, with 3
// of 5 workouts counted this week.
class TestEmberTideHome : public QObject {
    Q_OBJECT
private slots:
    void freshTrackersCards();
    void planCardMenuAndButton();
    void finishTodaysPlanThenSwap();
    void previewOpensTodaysPlan();
    void nutritionCardOpensNutrition();
};

void TestEmberTideHome::freshTrackersCards()
{
    TrackerStage stage;
    auto *home = stage.tab<EmberTide::HomeScreen>();
    QVERIFY(home);
    // Below the status bar inset.
    auto *header = home->column()->findChild<EmberTide::Header *>();
    QVERIFY(header->mapTo(stage.app, QPoint(0, 0)).y() >= 59 + 16);

    EmberTide::NutritionFocusCard *nutrition = home->nutritionCard();
    // The figure counts up to its value, so the text is polled. The ring's configured value on the
    // next line is the target, about 0.58, and can be compared at once.
    QTRY_COMPARE(nutrition->ring()->figure()->shownText(), QStringLiteral("1,480"));
    QCOMPARE(nutrition->ring()->config().value, 1480.0 / 2550);
    QStringList values;
    for (EtMacroBar *bar : nutrition->bars())
        values << bar->labelView()->text() + QLatin1Char(' ') + bar->valueView()->text();
    QCOMPARE(values, QStringList({QStringLiteral("Protein 112 / 160g"), QStringLiteral("Carbs 142 / 250g"),
                                  QStringLiteral("Fat 48 / 60g")}));
    // Index 0 is the protein bar, as the order of the strings above has just shown.
    QCOMPARE(nutrition->bars()[0]->bar()->fillColor(), EmberTideColors::light().protein);
    QCOMPARE(QAccessible::queryAccessibleInterface(nutrition)->text(QAccessible::Name),
             QStringLiteral("Nutrition focus: 1,480 kilocalories left. Open Nutrition"));

    QStringList stats;
    for (EtStatBlock *block : home->weekStats()->blocks()) {
        // While a number is counting its text is an intermediate value, so each block must come to
        // rest before its text is collected.
        QTRY_VERIFY(!block->number()->isCounting());
        stats << block->number()->shownText();
    }
    QCOMPARE(stats, QStringList({QStringLiteral("78.2 kg"), QStringLiteral("3/5"), QStringLiteral("12 days")}));
    // The shown value is the bare number; the unit "days" belongs to the text only.
    QCOMPARE(home->weekStats()->blocks()[2]->number()->shownValue(), 12.0);

    EmberTide::TodayPlanCard *plan = home->planCard();
    QCOMPARE(plan->titleView()->text(), QStringLiteral("Upper Body Hypertrophy"));
    QCOMPARE(plan->exercisesMeta()->textView()->text(), QStringLiteral("6 exercises"));
    QCOMPARE(plan->minutesMeta()->textView()->text(), QStringLiteral("45 min"));
    QCOMPARE(plan->button()->config().label, QStringLiteral("Start Workout"));
    QVERIFY(!plan->button()->config().secondary);
    // Everything above the floating bar once scrolled to the end.
    reveal(home->weekStats()->itemAt(0)->widget());
    QWidget *statCard = home->weekStats()->itemAt(0)->widget();
    // The tab bar's rectangle and the card's bottom edge are both mapped into the app's
    // coordinates, since the two widgets have different parents.
    const QRect bar(stage.shell()->tabBar()->mapTo(stage.app, QPoint(0, 0)), stage.shell()->tabBar()->size());
    // The point at y = height lies one row past the card's last row, so equality means the card
    // just touches the bar without overlapping it.
    QVERIFY(statCard->mapTo(stage.app, QPoint(0, statCard->height())).y() <= bar.top());
}

void TestEmberTideHome::planCardMenuAndButton()
{
    TrackerStage stage;
    EmberTide::TodayPlanCard *plan = stage.tab<EmberTide::HomeScreen>()->planCard();
    EmberTide::MenuButton *menu = plan->menuButton();
    QCOMPARE(menu->accessibleName(), QStringLiteral("Plan options"));
    // 14 above the inner top edge, 12 beyond the inner right edge, inside the card.
    QCOMPARE(menu->geometry().top(), 20 - 14);
    // QRect::right() is the last column inside the rectangle, hence the + 1 to get the edge. With
    // a padding of 20 the button ends 20 - 12 = 8 short of the card's right side.
    QCOMPARE(menu->geometry().right() + 1, plan->width() - 20 + 12);
    QVERIFY(plan->rect().contains(menu->geometry()));
    tap(menu);
    QTRY_VERIFY(menu->menu());
    QWidget *popup = menu->menu();
    // Below the button, inside the tracker.
    QVERIFY(popup->mapTo(stage.app->root(), QPoint(0, 0)).y() >= menu->mapTo(stage.app->root(), QPoint(0, menu->height())).y());
    QVERIFY(stage.app->root()->isAncestorOf(popup));
    QStringList entries;
    for (int i = 0; i < 2; ++i) {
        auto *e = popup->findChild<QWidget *>(QStringLiteral("etMenuEntry-%1").arg(i));
        entries << e->accessibleName();
        QCOMPARE(e->height(), 48);
    }
    QCOMPARE(entries, QStringList({QStringLiteral("Swap workout"), QStringLiteral("Preview exercises")}));
    // Escape closes it and changes nothing.
    QTest::keyClick(popup, Qt::Key_Escape);
    // The button's menu() turns null once the popup has closed, which makes it the signal to wait
    // for.
    QTRY_VERIFY(!menu->menu());
    QCOMPARE(stage.controller()->plan(), 0);
}

void TestEmberTideHome::finishTodaysPlanThenSwap()
{
    TrackerStage stage;
    EmberTide::TodayPlanCard *plan = stage.tab<EmberTide::HomeScreen>()->planCard();
    tap(plan->button());
    QTRY_VERIFY(stage.top<EmberTide::SessionScreen>());
    auto *session = stage.top<EmberTide::SessionScreen>();
    QVERIFY(session->isToday());
    QCOMPARE(session->header()->titleView()->text(), QStringLiteral("Today's plan"));
    tickOneSetAndFinish(stage);
    // Depth 1 means that only the tab shell is left on the navigator, so finishing has closed the
    // session.
    QCOMPARE(stage.navigator()->depth(), 1);
    QCOMPARE(snackText(stage.app), QString::fromUtf8("Workout complete \u2014 4/5 this week. Nice work!"));

    // The same Home, updated in place.
    QCOMPARE(stage.tab<EmberTide::HomeScreen>()->planCard(), plan);
    QVERIFY(stage.controller()->planDone());
    QCOMPARE(plan->button()->config().label, QString::fromUtf8("Completed \u00B7 Train again"));
    QVERIFY(plan->button()->config().secondary);
    QCOMPARE(plan->button()->config().icon, QStringLiteral("check_rounded"));
    // Block 1 is the weekly count. It started at 3/5, and the finished workout moves it to 4/5
    // through another count-up, which is why the text is polled.
    EtStatBlock *week = stage.tab<EmberTide::HomeScreen>()->weekStats()->blocks()[1];
    QTRY_COMPARE(week->number()->shownText(), QStringLiteral("4/5"));

    // Swap: the next plan workout, to start again; after the third it wraps.
    const QStringList names{QStringLiteral("Lower Body Strength"), QStringLiteral("Full Body Conditioning"),
                            QStringLiteral("Upper Body Hypertrophy")};
    // The plan index runs 0, 1, 2 and back to 0, so the last name is the one the tracker began
    // with. The first swap also has to clear the "Completed" state, which the label and style
    // checks cover.
    for (const QString &name : names) {
        choosePlanEntry(stage, 0);
        QTRY_COMPARE(plan->titleView()->text(), name);
        QCOMPARE(plan->button()->config().label, QStringLiteral("Start Workout"));
        QVERIFY(!plan->button()->config().secondary);
    }
    QCOMPARE(stage.controller()->plan(), 0);
}

void TestEmberTideHome::previewOpensTodaysPlan()
{
    TrackerStage stage;
    // Swapping before the preview makes the test tell the current plan from the first one: the
    // session must show Lower Body Strength, not Upper Body Hypertrophy.
    choosePlanEntry(stage, 0);
    choosePlanEntry(stage, 1);
    QTRY_VERIFY(stage.top<EmberTide::SessionScreen>());
    auto *session = stage.top<EmberTide::SessionScreen>();
    QVERIFY(session->isToday());
    QCOMPARE(session->workout().name, QStringLiteral("Lower Body Strength"));
    QCOMPARE(session->header()->titleView()->text(), QStringLiteral("Today's plan"));
    // Leaving by the back button counts nothing.
    tap(session->header()->backButton());
    QCOMPARE(stage.navigator()->depth(), 1);
    // The count stays at the starting 3, where finishing a session would have made it 4.
    QCOMPARE(stage.controller()->workoutsThisWeek(), 3);
    QVERIFY(!stage.controller()->planDone());
}

void TestEmberTideHome::nutritionCardOpensNutrition()
{
    TrackerStage stage;
    EmberTide::NutritionFocusCard *card = stage.tab<EmberTide::HomeScreen>()->nutritionCard();
    reveal(card);
    tap(card);
    // The controller's tab, the page the shell shows and the bar's highlighted index are separate
    // values, and one tap on the card must move all three to 2.
    QCOMPARE(stage.controller()->tab(), 2);
    QCOMPARE(stage.shell()->shownTab(), 2);
    QCOMPARE(stage.shell()->tabBar()->config().index, 2);
}

LARK_TEST_MAIN(TestEmberTideHome)
#include "tst_ember_tide_home.moc"
