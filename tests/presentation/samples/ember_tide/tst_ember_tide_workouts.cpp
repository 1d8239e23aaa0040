// The tracker's Workouts tab, its sort sheet, the programs list and the session screen end to end.
#include "support/test_main.h"

#include "tracker_stage.h"

#include "presentation/samples/ember_tide/et_bars.h"
#include "presentation/samples/ember_tide/et_button.h"
#include "presentation/samples/ember_tide/et_count_up.h"
#include "presentation/samples/ember_tide/et_data.h"
#include "presentation/samples/ember_tide/et_filter_chip.h"
#include "presentation/samples/ember_tide/et_home.h"
#include "presentation/samples/ember_tide/et_program_card.h"
#include "presentation/samples/ember_tide/et_search_field.h"
#include "presentation/samples/ember_tide/et_section_header.h"
#include "presentation/samples/ember_tide/et_session.h"
#include "presentation/samples/ember_tide/et_settings_tile.h"
#include "presentation/samples/ember_tide/et_surface.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_tiles.h"
#include "presentation/samples/ember_tide/et_type.h"
#include "presentation/samples/ember_tide/et_workouts.h"

#include "core/design/text_editing_controller.h"
#include "toolkit/overlay_host.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScreen>
#include <QtTest>

namespace {

// Gives an empty string when there is no overlay host, no current snack or a snack of another
// type, so a caller's text comparison fails with a readable message instead of crashing.
QString workoutsSnackText(EmberTideApp *app)
{
    OverlayHost *host = OverlayHost::of(app->root());
    auto *snack = host ? qobject_cast<EmberTide::SnackBar *>(host->currentSnack()) : nullptr;
    return snack ? snack->text() : QString();
}

// Reads the titles from the row views in sessionRows() order, so one list comparison checks both
// which sessions remain and how they are sorted.
QStringList rowTitles(EmberTide::WorkoutsScreen *w)
{
    QStringList out;
    for (EtMealRow *row : w->sessionRows())
        out << row->titleView()->text();
    return out;
}

QStringList cardTitles(const QList<EtProgramCard *> &cards)
{
    QStringList out;
    for (EtProgramCard *c : cards)
        out << c->config().title;
    return out;
}

// Goes through the tab bar as a user would. The returned pointer holds only while the tab stays
// open: after a switch to another tab, call this again instead of reusing the old one.
EmberTide::WorkoutsScreen *openWorkouts(TrackerStage &stage)
{
    tap(stage.shell()->tabBar()->slot(1));
    return stage.tab<EmberTide::WorkoutsScreen>();
}

// Sends one key at a time, so the filter runs on each intermediate text as well. It adds to what
// the field already holds; use clear() first to start over.
void type(EmberTide::WorkoutsScreen *w, const QString &text)
{
    QLineEdit *edit = w->searchField()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// Deletes by keystroke so that the screen sees each shorter text. The cursor must be at the end,
// where type() leaves it, because Backspace at the start removes nothing and the loop ends only on
// an empty field.
void clear(EmberTide::WorkoutsScreen *w)
{
    QLineEdit *edit = w->searchField()->lineEdit();
    edit->setFocus();
    while (!edit->text().isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
}

// Opens a session by the title its row shows and returns the screen once it is on top. A null
// result means that no row has that title or that the screen did not appear in time, so callers
// check it before use.
EmberTide::SessionScreen *openSessionRow(TrackerStage &stage, EmberTide::WorkoutsScreen *w, const QString &name)
{
    EtMealRow *row = nullptr;
    for (EtMealRow *r : w->sessionRows())
        if (r->titleView()->text() == name)
            row = r;
    if (!row)
        return nullptr;
    // A row further down the page may be out of view, so it is revealed before the tap.
    reveal(row);
    tap(row);
    // qWaitFor keeps the event loop running while it polls, which lets the new screen arrive, and
    // gives up at its timeout.
    if (!QTest::qWaitFor([&] { return stage.top<EmberTide::SessionScreen>() != nullptr; }))
        return nullptr;
    return stage.top<EmberTide::SessionScreen>();
}

}  // namespace

// Drives the screens mostly by taps and key presses, then reads back what the views show and what
// the controller holds. Each slot builds its own TrackerStage, so query, filter, navigation depth
// and the week's count start afresh and the slots do not depend on their order.
class TestEmberTideWorkouts : public QObject {
    Q_OBJECT
private slots:
    void freshTab();
    void typingFiltersInPlace();
    void beginnerLeavesOneProgram();
    void subtitlesPerFilter_data();
    void subtitlesPerFilter();
    void sortSheetRecommendedSelectsAll();
    void querySurvivesTabSwitch();
    void routineCardAndViewAll();
    void fullBodyBurnSetBySet();
    void finishingCountsTheWeek();
    void oneRepExercises();
};

// Records the untouched state that the other slots build on: All selected, four programs, five
// sessions in their default order and neither empty message showing.
void TestEmberTideWorkouts::freshTab()
{
    TrackerStage stage;
    auto *w = openWorkouts(stage);
    QVERIFY(w);
    QCOMPARE(w->searchField()->lineEdit()->placeholderText(), QString::fromUtf8("Search exercises or programs\u2026"));
    QStringList chips;
    // A star marks the selected chip, so a single list comparison checks labels, order and
    // selection together.
    for (EtFilterChip *chip : w->chips())
        chips << chip->config().label + (chip->config().selected ? QStringLiteral("*") : QString());
    QCOMPARE(chips, QStringList({QStringLiteral("All*"), QStringLiteral("Muscle Group"), QStringLiteral("Duration"),
                                 QStringLiteral("Difficulty")}));
    QCOMPARE(cardTitles(w->programCards()), QStringList({QStringLiteral("Elite Strength Phase 1"), QStringLiteral("Lean Muscle Build"),
                                                         QStringLiteral("Mobility Foundations"), QStringLiteral("Hybrid Athlete")}));
    for (EtProgramCard *card : w->programCards())
        QCOMPARE(card->width(), 240);
    QCOMPARE(rowTitles(w), QStringList({QStringLiteral("Full Body Burn"), QStringLiteral("Core Crusher"),
                                        QStringLiteral("Leg Day Power"), QStringLiteral("Mobility Flow"), QStringLiteral("Push Day")}));
    QVERIFY(!w->noPrograms()->isVisible());
    QVERIFY(!w->noSessions()->isVisible());
    // The first chip and the first card line up with the page gutter.
    QCOMPARE(w->chips().first()->mapTo(w->column(), QPoint(0, 0)).x(), 20);
    QCOMPARE(w->programCards().first()->mapTo(w->column(), QPoint(0, 0)).x(), 20);
    // Rows take their tone's colour.
    QCOMPARE(w->sessionRows()[2]->thumb()->glyphColor(), EmberTideColors::light().fat);
}

// Typing has to update the results around the field without replacing the field, or the user would
// lose focus and cursor in the middle of a word.
void TestEmberTideWorkouts::typingFiltersInPlace()
{
    TrackerStage stage;
    auto *w = openWorkouts(stage);
    QLineEdit *edit = w->searchField()->lineEdit();
    // A QPointer turns null when its object is destroyed. A plain pointer could match a new field
    // that happened to be created at the same address.
    QPointer<EtSearchField> field = w->searchField();
    type(w, QStringLiteral("press"));
    QCOMPARE(stage.controller()->query(), QStringLiteral("press"));
    // The field was never rebuilt; focus stayed in it.
    QCOMPARE(w->searchField(), field.data());
    QCOMPARE(w->searchField()->lineEdit(), edit);
    // Where the test window is never activated, the application has no focus widget at all even
    // after setFocus(), so that case is accepted too.
    QVERIFY(edit->hasFocus() || !QApplication::focusWidget());
    // Core Crusher stays although its title lacks "press", so the search must look at more than
    // titles.
    QCOMPARE(rowTitles(w), QStringList({QStringLiteral("Core Crusher"), QStringLiteral("Push Day")}));
    QVERIFY(!w->programsBleed()->isVisible());
    QVERIFY(w->noPrograms()->isVisible());
    QCOMPARE(w->noPrograms()->text(), QString::fromUtf8("No programs match \u201Cpress\u201D."));
    QVERIFY(!w->noSessions()->isVisible());

    // A trailing space filters the same: nothing is rebuilt.
    const int programs = w->programBuilds(), sessions = w->sessionBuilds();
    // The controller keeps the text exactly as typed, space included, while the filter and the
    // message work on "press". The build counters must therefore stay where they were.
    type(w, QStringLiteral(" "));
    QCOMPARE(stage.controller()->query(), QStringLiteral("press "));
    QCOMPARE(w->programBuilds(), programs);
    QCOMPARE(w->sessionBuilds(), sessions);
    QCOMPARE(w->noPrograms()->text(), QString::fromUtf8("No programs match \u201Cpress\u201D."));

    // Emptying the field must bring back all five sessions and four programs, along with the strip
    // of cards that was hidden.
    clear(w);
    QCOMPARE(rowTitles(w).size(), 5);
    QCOMPARE(w->programCards().size(), 4);
    QVERIFY(w->programsBleed()->isVisible());
    QVERIFY(!w->noPrograms()->isVisible());
}

// The reverse of the "press" case: programs match and sessions do not. The one hit has no
// "beginner" in its title, so other program data is searched as well.
void TestEmberTideWorkouts::beginnerLeavesOneProgram()
{
    TrackerStage stage;
    auto *w = openWorkouts(stage);
    type(w, QStringLiteral("beginner"));
    QCOMPARE(cardTitles(w->programCards()), QStringList({QStringLiteral("Mobility Foundations")}));
    QVERIFY(w->sessionRows().isEmpty());
    QVERIFY(w->noSessions()->isVisible());
    QCOMPARE(w->noSessions()->text(), QString::fromUtf8("No sessions match \u201Cbeginner\u201D."));
    QCOMPARE(w->noSessions()->config().spans.first().style, EtType::label());
    // The token is a pointer to a palette field, so this checks which field the text is tied to
    // and not merely a colour that happens to match.
    QVERIFY(w->noSessions()->config().spans.first().token == &EmberTideColors::inkMuted);
}

// The subtitle column is for Full Body Burn, while first is whichever row ends up on top. All and
// Duration expect the same subtitle, so only the order tells them apart: Full Body Burn leads
// under All, Core Crusher under Duration.
void TestEmberTideWorkouts::subtitlesPerFilter_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("first");
    QTest::newRow("All") << 0 << QString::fromUtf8("30 min \u2022 Full body") << QStringLiteral("Full Body Burn");
    QTest::newRow("Muscle Group") << 1 << QString::fromUtf8("Full body \u2022 30 min") << QStringLiteral("Push Day");
    QTest::newRow("Duration") << 2 << QString::fromUtf8("30 min \u2022 Full body") << QStringLiteral("Core Crusher");
    QTest::newRow("Difficulty") << 3 << QString::fromUtf8("Intermediate \u2022 30 min") << QStringLiteral("Core Crusher");
}

void TestEmberTideWorkouts::subtitlesPerFilter()
{
    QFETCH(int, chip);
    QFETCH(QString, subtitle);
    QFETCH(QString, first);
    TrackerStage stage;
    auto *w = openWorkouts(stage);
    // For chip 1 this means two taps on the same chip, and the second must leave it selected. For
    // chip 0 the tap below lands on the chip that is already selected.
    if (chip != 0)
        tap(w->chips()[1]);  // from another filter, so every row shows a change
    tap(w->chips()[chip]);
    QCOMPARE(stage.controller()->filter(), w->chips()[chip]->config().label);
    // Checks all four chips, so a selection left behind on the previous one fails too.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w->chips()[i]->config().selected, i == chip);
    EtMealRow *burn = nullptr;
    // The row is found by title because its position changes with the filter.
    for (EtMealRow *r : w->sessionRows())
        if (r->titleView()->text() == QStringLiteral("Full Body Burn"))
            burn = r;
    QVERIFY(burn);
    QCOMPARE(burn->subtitleView()->text(), subtitle);
    QCOMPARE(rowTitles(w).first(), first);
}

void TestEmberTideWorkouts::sortSheetRecommendedSelectsAll()
{
    TrackerStage stage;
    auto *w = openWorkouts(stage);
    // Starts from Duration, so that choosing Recommended later is a real change and the sheet has
    // a mark other than the first to show.
    tap(w->chips()[2]);
    auto *icon = w->sessionsHeader()->findChild<QWidget *>(QStringLiteral("etSectionIcon"));
    QCOMPARE(icon->accessibleName(), QStringLiteral("Sort sessions"));
    reveal(icon);
    tap(icon);
    // The sheet is a route of its own above the shell, hence depth 2. Choosing an option must take
    // it back to 1.
    QCOMPARE(stage.navigator()->depth(), 2);
    QWidget *sheet = stage.navigator()->currentRoute()->content();
    QTRY_VERIFY(sheet->isVisible());
    QStringList titles, marks;
    for (const QString &option : {QStringLiteral("All"), QStringLiteral("Muscle Group"), QStringLiteral("Duration"),
                                  QStringLiteral("Difficulty")}) {
        // Object names carry the filter value, not the visible title: the tile named etSort-All
        // reads "Recommended".
        auto *tile = sheet->findChild<EtSettingsTile *>(QStringLiteral("etSort-") + option);
        QVERIFY(tile);
        titles << tile->config().title;
        // The cast is unchecked, so the trailing widget of these tiles has to remain a Glyph.
        // Change this line along with the tile if that ever differs.
        auto *mark = static_cast<EmberTide::Glyph *>(tile->config().trailing);
        marks << mark->icon();
    }
    QCOMPARE(titles, QStringList({QStringLiteral("Recommended"), QStringLiteral("Muscle Group"), QStringLiteral("Duration"),
                                  QStringLiteral("Difficulty")}));
    QCOMPARE(marks, QStringList({QStringLiteral("radio_button_off_rounded"), QStringLiteral("radio_button_off_rounded"),
                                 QStringLiteral("radio_button_checked_rounded"), QStringLiteral("radio_button_off_rounded")}));
    // The search has no name to go by and takes the first EtText it meets, so the heading must
    // come before other texts in the sheet.
    auto *title = sheet->findChild<EtText *>();
    QCOMPARE(title->text(), QStringLiteral("Sort sessions"));
    tap(sheet->findChild<EtSettingsTile *>(QStringLiteral("etSort-All")));
    // One tap has to reach three places: the controller's filter, the chips on the tab behind, and
    // the navigator, which closes the sheet.
    QCOMPARE(stage.controller()->filter(), QStringLiteral("All"));
    QVERIFY(w->chips()[0]->config().selected);
    QVERIFY(!w->chips()[2]->config().selected);
    QCOMPARE(stage.navigator()->depth(), 1);
}

// The query must outlast the visit to another tab, and the field, its text controller and the
// filtered results must agree on return.
void TestEmberTideWorkouts::querySurvivesTabSwitch()
{
    TrackerStage stage;
    auto *w = openWorkouts(stage);
    type(w, QStringLiteral("press"));
    tap(stage.shell()->tabBar()->slot(3));
    // The Workouts screen is no longer the current tab here, so w is fetched again below before it
    // is used.
    QVERIFY(!stage.tab<EmberTide::WorkoutsScreen>());
    w = openWorkouts(stage);
    QVERIFY(w);
    QCOMPARE(w->searchField()->lineEdit()->text(), QStringLiteral("press"));
    QCOMPARE(w->search()->text(), QStringLiteral("press"));
    QCOMPARE(rowTitles(w), QStringList({QStringLiteral("Core Crusher"), QStringLiteral("Push Day")}));
    QVERIFY(w->noPrograms()->isVisible());
}

void TestEmberTideWorkouts::routineCardAndViewAll()
{
    TrackerStage stage;
    auto *w = openWorkouts(stage);
    reveal(w->routineCard());
    tap(w->routineCard());
    QCOMPARE(workoutsSnackText(stage.app), QString::fromUtf8("The routine builder isn\u2019t part of this sample."));

    // The query hides all programs on the tab, so finding four cards behind View all shows that
    // the full list ignores it.
    type(w, QStringLiteral("press"));
    auto *viewAll = w->programsHeader()->findChild<EtPressable *>();
    reveal(viewAll);
    tap(viewAll);
    QTRY_VERIFY(stage.top<EmberTide::ProgramsScreen>());
    auto *programs = stage.top<EmberTide::ProgramsScreen>();
    // All four, unfiltered, as wide as the content.
    QCOMPARE(cardTitles(programs->cards()).size(), 4);
    // A 393-wide page less a gutter of 20 on each side leaves 353, against the fixed 240 of the
    // cards on the tab.
    for (EtProgramCard *card : programs->cards())
        QCOMPARE(card->width(), 393 - 40);
    QCOMPARE(programs->findChild<EmberTide::BackHeader *>()->titleView()->text(), QStringLiteral("Curated Programs"));
    // A card opens its workout.
    tap(programs->cards()[0]->picture());
    QTRY_VERIFY(stage.top<EmberTide::SessionScreen>());
    // This name is none of the four card titles on the tab: a program opens a workout that has its
    // own name.
    QCOMPARE(stage.top<EmberTide::SessionScreen>()->workout().name, QStringLiteral("Lower Body Strength"));
    QVERIFY(!stage.top<EmberTide::SessionScreen>()->isToday());
}

// Follows one session from no sets to all twelve and out again, checking after each stage that
// counter, button, progress and accessible names agree.
void TestEmberTideWorkouts::fullBodyBurnSetBySet()
{
    TrackerStage stage;
    auto *w = openWorkouts(stage);
    EmberTide::SessionScreen *s = openSessionRow(stage, w, QStringLiteral("Full Body Burn"));
    QVERIFY(s);
    // The header reads "Full body", not the title of the row that opened the session.
    QCOMPARE(s->header()->titleView()->text(), QStringLiteral("Full body"));
    // Twelve is four exercises of three sets each, the same grid the loop below ticks.
    QCOMPARE(s->setsText()->text(), QStringLiteral("0 / 12 sets"));
    EtButton *finish = s->finishButton();
    QCOMPARE(finish->config().label, QString::fromUtf8("Finish Workout \u00B7 0/12"));
    QCOMPARE(finish->config().icon, QStringLiteral("flag_outlined"));
    QVERIFY(!finish->isEnabledButton());
    // Floating above the bottom inset, across the gutter.
    QCOMPARE(finish->geometry().bottom() + 1, 852 - 34 - 16);
    QCOMPARE(finish->x(), 20);
    // Disabled, it is a solid bar at 40 % towards the canvas: the list under it does not show through.
    {
        const EmberTideColors c = EmberTideColors::light();
        // What the window shows; the bar floats over the page from outside it.
        QWidget *window = finish->window();
        // repaint() draws at once, so the grab does not catch a frame from before the button
        // settled.
        window->repaint();
        const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
        // Samples the bar's fill 12 in from its left edge at half height. The point is in widget
        // coordinates, so it matches the image's pixels at a device pixel ratio of 1.
        const QColor seen = shot.pixelColor(finish->mapTo(window, QPoint(12, finish->height() / 2)));
        // Each channel is 40 % primary and 60 % canvas. For green that is 83 * 0.4 + 241 * 0.6 =
        // 177.8, so 178 is expected, and the comparison allows 6 either way.
        const auto mix = [](int a, int b) { return int(std::lround(a * 0.4 + b * 0.6)); };
        QVERIFY2(std::abs(seen.red() - mix(c.primary.red(), c.canvas.red())) <= 6
                     && std::abs(seen.green() - mix(c.primary.green(), c.canvas.green())) <= 6
                     && std::abs(seen.blue() - mix(c.primary.blue(), c.canvas.blue())) <= 6,
                 qPrintable(seen.name()));
    }
    // Asks the accessibility interface, so this is the wording a screen reader gets, separate from
    // the visible "0 / 12 sets".
    QCOMPARE(QAccessible::queryAccessibleInterface(s->progress())->text(QAccessible::Name), QStringLiteral("0 of 12 sets done"));

    // Object names count exercise and set from zero while the spoken label counts from one, so
    // et-set-0-0 is "Burpee, set 1".
    QWidget *first = s->findChild<QWidget *>(QStringLiteral("et-set-0-0"));
    QCOMPARE(first->accessibleName(), QStringLiteral("Burpee, set 1"));
    reveal(first);
    tap(first);
    QCOMPARE(finish->config().label, QString::fromUtf8("Finish Workout \u00B7 1/12"));
    QVERIFY(finish->isEnabledButton());
    // Unticking the last set disables it again.
    tap(first);
    QVERIFY(!finish->isEnabledButton());

    // Relies on the first set having been unticked above. A tap toggles, so a set still ticked
    // would be cleared here and the total would end at 11.
    for (int e = 0; e < 4; ++e)
        for (int k = 0; k < 3; ++k) {
            auto *chip = s->findChild<EmberTide::SetChip *>(QStringLiteral("et-set-%1-%2").arg(e).arg(k));
            QVERIFY(chip);
            reveal(chip);
            tap(chip);
            QVERIFY(chip->isDone());
        }
    QCOMPARE(s->completed(), 12);
    // With every set done the label drops its count, so "12/12" never appears on the button.
    QCOMPARE(finish->config().label, QStringLiteral("Finish Workout"));
    QCOMPARE(s->setsText()->text(), QStringLiteral("12 / 12 sets"));
    QCOMPARE(QAccessible::queryAccessibleInterface(s->progress())->text(QAccessible::Name), QStringLiteral("12 of 12 sets done"));
    // completed() is right at once, but the drawn bar may still be moving, so this polls until it
    // arrives. The fill colours below are awaited for the same reason.
    QTRY_COMPARE(s->progress()->drawnFraction(), 1.0);
    for (EmberTide::ExerciseCard *card : s->cards()) {
        QVERIFY(card->numberBox()->allDone());
        QTRY_COMPARE(card->numberBox()->fillColor(), EmberTideColors::light().positive);
    }
    auto *chip = s->findChild<EmberTide::SetChip *>(QStringLiteral("et-set-3-2"));
    QTRY_COMPARE(chip->fillColor(), EmberTideColors::light().primary);
    // Leaving without finishing counts nothing.
    QTest::keyClick(s, Qt::Key_Escape);
    QCOMPARE(stage.navigator()->depth(), 1);
    QCOMPARE(stage.controller()->workoutsThisWeek(), 3);
}

// Finishes the same session three times, since each finish counts even when the workout repeats.
void TestEmberTideWorkouts::finishingCountsTheWeek()
{
    TrackerStage stage;
    auto *w = openWorkouts(stage);
    // The week starts at 3, so the first finish gives 4/5. The third gives 6/5: the count runs
    // past the goal and is not capped.
    const QStringList expected{QString::fromUtf8("Workout complete \u2014 4/5 this week. Nice work!"),
                               QString::fromUtf8("Workout complete \u2014 5/5 this week. Nice work!"),
                               QString::fromUtf8("Workout complete \u2014 6/5 this week. Nice work!")};
    for (const QString &text : expected) {
        EmberTide::SessionScreen *s = openSessionRow(stage, w, QStringLiteral("Core Crusher"));
        QVERIFY(s);
        // One ticked set is enough to enable the button, here the third set of the second
        // exercise.
        QWidget *chip = s->findChild<QWidget *>(QStringLiteral("et-set-1-2"));
        reveal(chip);
        tap(chip);
        tap(s->finishButton());
        // Finishing must close the session by itself, so the depth is back at 1 without a further
        // key press.
        QCOMPARE(stage.navigator()->depth(), 1);
        QCOMPARE(workoutsSnackText(stage.app), text);
        // The next round taps a row on this tab, so wait until the tab and its rows are visible
        // again after the session closes.
        QTRY_VERIFY(w->isVisible() && w->sessionRows().first()->isVisible());
        if (text == expected.first()) {
            // Home reads the new count; the plan is not done by another session.
            tap(stage.shell()->tabBar()->slot(0));
            auto *home = stage.tab<EmberTide::HomeScreen>();
            // Polled, because the shown number may still be on its way to the new value when the
            // tab opens.
            QTRY_COMPARE(home->weekStats()->blocks()[1]->number()->shownText(), QStringLiteral("4/5"));
            QVERIFY(!stage.controller()->planDone());
            QCOMPARE(home->planCard()->button()->config().label, QStringLiteral("Start Workout"));
            // The visit to Home left the old screen behind, so the next rounds need the newly
            // opened one.
            w = openWorkouts(stage);
        }
    }
    QCOMPARE(stage.controller()->workoutsThisWeek(), 6);
}

// Checks how an exercise of a single repetition is written, both on the session's cards and
// straight from the data.
void TestEmberTideWorkouts::oneRepExercises()
{
    TrackerStage stage;
    // Two swaps lead to the plan whose workout has the exercise looked for below. If the order of
    // plans changes, this count must change with it.
    stage.controller()->swapPlan();
    stage.controller()->swapPlan();
    EmberTide::openSession(stage.shell(), stage.controller()->planWorkout(), true);
    QTRY_VERIFY(stage.top<EmberTide::SessionScreen>());
    auto *s = stage.top<EmberTide::SessionScreen>();
    QStringList details;
    // Collects every text with a multiplication sign from all cards, so the check does not depend
    // on which card or label holds the detail.
    for (EmberTide::ExerciseCard *card : s->cards())
        for (EtText *t : card->findChildren<EtText *>())
            if (t->text().contains(QString::fromUtf8("\u00D7")))
                details << t->text();
    // contains() on a string list matches whole entries, so the complete text must be right. The
    // "1" has to be written out, and the second multiplication sign belongs to the weight, 2 × 32
    // kg.
    QVERIFY(details.contains(QString::fromUtf8("3 \u00D7 1 \u00B7 2 \u00D7 32 kg")));
    // No screen is involved here: detail() builds the text from the data, with a time in place of
    // a weight.
    const EtWorkout core = EtData::sessions()[1];
    QCOMPARE(core.exercises[1].detail(), QString::fromUtf8("3 \u00D7 1 \u00B7 45 s"));
}

LARK_TEST_MAIN(TestEmberTideWorkouts)
#include "tst_ember_tide_workouts.moc"
