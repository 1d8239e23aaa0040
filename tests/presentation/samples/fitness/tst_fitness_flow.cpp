// The onboarding's step host and first ten steps, driven as a user would: headers, choices that gate
// "Continue", the weight units, the days labels, the split rules, the equipment count, back requests
// and the step switch.
#include "support/test_main.h"
#include "support/root_stage.h"
#include "fitness_harness.h"

#include "core/design/lark_grid_card.h"
#include "core/design/lark_number_stepper.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_ruler_picker.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/lark_step_header.h"
#include "core/design/lark_back_button.h"
#include "core/design/lark_subtitle.h"
#include "core/design/lark_text.h"
#include "core/design/two_tone_heading.h"
#include "presentation/preview/device_frame.h"
#include "presentation/preview/device_preview_screen.h"
#include "presentation/preview/full_screen_preview.h"
#include "presentation/samples/fitness/fitness_question_steps.h"
#include "support/metatypes.h"
#include "toolkit/navigator.h"
#include "toolkit/scaled_host.h"

#include <QGraphicsView>
#include <QtTest>

namespace {

// Left out, the profile means a fresh one and the empty onClose means that the flow has no way to
// close, which changes how it treats back requests.
FitnessOnboardingFlowConfig at(FitnessStep step, std::optional<FitnessProfile> profile = {},
                               std::function<void()> onClose = {})
{
    return FitnessOnboardingFlowConfig{.initialStep = step, .profile = profile, .onClose = std::move(onClose)};
}

// For a flow that is not in a FlowHost. The current step must be built on FitnessStepView, as the
// cast is not checked.
LarkButton *primaryOf(FitnessOnboardingFlow *flow)
{
    return qobject_cast<FitnessStepView *>(flow->flowView()->currentView())->stepLayout()->primary()->button();
}

// A missing subtitle reads as an empty string, so a comparison fails with a message instead of
// reading an empty optional.
QString subtitleOf(StepLayout *layout)
{
    return layout->config().subtitle.value_or(QString());
}

// A root navigator standing in for the app window, with the preview opened on it.
struct PreviewWindow : RootStage {
    explicit PreviewWindow(QSize size) : RootStage(size, {.overlay = true})
    {
        // The lambda is a temporary that is gone while its coroutine still waits, so the window
        // and the flag come in as parameters, which the coroutine's frame keeps. Captures would
        // dangle after the first suspension. The flag turns true only once open() has completed.
        task = std::make_unique<QCoro::Task<void>>([](QWidget *shell, std::shared_ptr<bool> done) -> QCoro::Task<void> {
            co_await FitnessOnboardingFlow::open(shell);
            *done = true;
        }(shell, done));
    }
    // Destroys the window and runs pending events while the task and the flag still exist, so
    // whatever closing sets off can finish before the members go.
    ~PreviewWindow()
    {
        root.reset();
        QCoreApplication::processEvents();
    }
    FitnessOnboardingFlow *flow() const { return root->findChild<FitnessOnboardingFlow *>(); }
    // Searches all the application's widgets, as a flow shown through a scaled host cannot be
    // counted on to be a child of the window, where flow() looks. The visibility check passes over
    // hidden flows.
    FitnessOnboardingFlow *flowAnywhere() const
    {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *f = qobject_cast<FitnessOnboardingFlow *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    // Shared with the coroutine, so the flag stays valid for as long as either side needs it.
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    std::unique_ptr<QCoro::Task<void>> task;
};

}  // namespace

// Each test builds its own host, so no choice or step carries over to the next. Most go through
// clicks and keys and then read the profile or the step from the cubit, which checks the widgets
// and the state together.
class TestFitnessFlow : public QObject {
    Q_OBJECT
private slots:
    void introHasNoHeaderAndTheHeaderWalksBack()
    {
        FlowHost host;
        QVERIFY(host.step<FitnessIntroStep>());
        QVERIFY(!host.layout()->header());
        QCOMPARE(host.layout()->config().lead, std::optional<QString>(QStringLiteral("Log every set.")));
        QCOMPARE(host.layout()->config().title, QStringLiteral("And see results over time."));
        QCOMPARE(host.secondary()->config().label, QStringLiteral("I already have an account"));
        // Inside the safe area: 12 from the top.
        QCOMPARE(host.current()->geometry(), QRect(0, 12, 390, 800 - 12 - 8));
        // The account button does not move the flow; only the primary button leads on.
        click(host.secondary());
        QCOMPARE(host.step(), FitnessStep::intro);
        click(host.primary());
        QCOMPARE(host.step(), FitnessStep::goal);
        LarkStepHeader *header = host.layout()->header();
        QVERIFY(header);
        // Goal has position 1 and the header counts 12 steps, so the bar starts at one twelfth
        // rather than at zero.
        QCOMPARE(header->config().progress, 1.0 / 12);
        click(header->backButton());
        QCOMPARE(host.step(), FitnessStep::intro);
        // The state also remembers the direction of the last move, and a step back must clear it.
        QVERIFY(!host.cubit()->state().forward);
    }

    void headerProgress_data()
    {
        QTest::addColumn<FitnessStep>("step");
        QTest::addColumn<bool>("header");
        QTest::addColumn<double>("progress");
        // The rows hold what StepLayout itself answers. The test then works out the same values
        // from the step's position, so the two must agree.
        for (FitnessStep s : fitnessSteps())
            QTest::newRow(qPrintable(enumName(s))) << s << StepLayout::hasHeader(s) << StepLayout::progressOf(s);
    }
    void headerProgress()
    {
        QFETCH(FitnessStep, step);
        QFETCH(bool, header);
        QFETCH(double, progress);
        const int i = int(step);
        // Positions 1 to 12 carry a header and the others have none. Position 3 gives 3 / 12 =
        // 0.25. The rule rests on the enum's numeric order, so a step inserted in the middle
        // shifts the progress of those after it.
        QCOMPARE(header, i >= 1 && i <= 12);
        QCOMPARE(progress, header ? i / 12.0 : 0.0);
        // For these two only the computed values are checked; no host is opened on them.
        if (step == FitnessStep::building || step == FitnessStep::paywall)
            return;
        FlowHost host(at(step));
        QCOMPARE(bool(host.layout()->header()), header);
        if (header)
            QCOMPARE(host.layout()->header()->config().progress, progress);
    }

    void goalAndGenderWaitForAChoice()
    {
        FlowHost host(at(FitnessStep::goal));
        auto *goal = host.step<FitnessGoalStep>();
        // A fresh profile has no goal, so the button has to wait. The later steps with a default
        // value start active instead.
        QVERIFY(!host.primary()->isActive());
        QCOMPARE(goal->options().size(), 4);
        QCOMPARE(goal->options()[2]->config().title, QStringLiteral("Lose fat"));
        QCOMPARE(goal->options()[2]->config().subtitle, std::optional<QString>(QStringLiteral("Keep strength while cutting")));
        click(goal->options()[1]);
        QCOMPARE(host.profile().goal, std::optional<TrainingGoal>(TrainingGoal::muscle));
        QVERIFY(goal->options()[1]->config().selected);
        QVERIFY(!goal->options()[0]->config().selected);
        QVERIFY(host.primary()->isActive());
        click(host.primary());
        QCOMPARE(host.step(), FitnessStep::insight);
        // The sentence is made from the goal just chosen, so it shows that the choice reached the
        // next step.
        QCOMPARE(host.layout()->config().title, QStringLiteral("We'll build muscle with smart volume."));
        // The insight asks nothing, so its button works at once and leads to the gender question.
        click(host.primary());

        auto *gender = host.step<FitnessGenderStep>();
        QVERIFY(gender);
        QCOMPARE(gender->options().size(), 3);
        QVERIFY(!gender->options()[0]->config().subtitle);
        QVERIFY(!host.primary()->isActive());
        click(gender->options()[2]);
        QCOMPARE(host.profile().gender, std::optional<Gender>(Gender::other));
        click(host.primary());
        QCOMPARE(host.step(), FitnessStep::age);
    }

    void insightWithoutGoalReadsRealStrength()
    {
        FlowHost host(at(FitnessStep::insight));
        // With no goal set, the text falls back to the wording for strength, the same as the
        // sample profile's goal gives.
        QCOMPARE(host.layout()->config().title, QStringLiteral("We'll focus on real strength on key lifts."));
        QCOMPARE(host.layout()->config().lead, std::optional<QString>(QStringLiteral("Got it.")));
    }

    void theDefaultsPassAgeToSplit()
    {
        FlowHost host(at(FitnessStep::age));
        auto *age = host.step<FitnessAgeStep>();
        QCOMPARE(age->ruler()->config().min, 14);
        QCOMPARE(age->ruler()->config().max, 80);
        QCOMPARE(age->ruler()->selectedValue(), 27);
        QCOMPARE(age->ruler()->config().unit, QStringLiteral("years"));
        QVERIFY(!host.layout()->scrollArea());
        // Each of these steps has a usable default, so five clicks on "Continue" lead from age to
        // equipment without an answer.
        for (FitnessStep expected : {FitnessStep::weight, FitnessStep::days, FitnessStep::session, FitnessStep::split,
                                     FitnessStep::equipment}) {
            QVERIFY(host.primary()->isActive());
            click(host.primary());
            QCOMPARE(host.step(), expected);
        }
        // Passing through must not write to the profile: a ruler or stepper that reported its
        // starting value as a change could turn an unset field into a set one.
        QCOMPARE(host.profile(), FitnessProfile{});
        // The stored split is still empty. This one is worked out from the default of 4 days.
        QCOMPARE(host.profile().effectiveSplit(), TrainingSplit::upperLower);
    }

    void ageRulerSetsTheAge()
    {
        FlowHost host(at(FitnessStep::age));
        LarkRulerPicker *ruler = host.step<FitnessAgeStep>()->ruler();
        ruler->setFocus();
        QTest::keyClick(ruler, Qt::Key_Right);
        QTest::keyClick(ruler, Qt::Key_Right);
        // Each press moves the ruler by one year from the default: 27 + 2 = 29.
        QCOMPARE(host.profile().age, 29);
    }

    void weightConvertsAndStoresKilograms()
    {
        FlowHost host(at(FitnessStep::weight));
        auto *weight = host.step<FitnessWeightStep>();
        LarkRulerPicker *ruler = weight->ruler();
        QCOMPARE(ruler->config().min, 30);
        QCOMPARE(ruler->config().max, 200);
        QCOMPARE(ruler->selectedValue(), 75);
        QCOMPARE(ruler->config().unit, QStringLiteral("kg"));
        QCOMPARE(weight->unitToggle()->segmentViews().size(), 2);
        QCOMPARE(weight->unitToggle()->segmentViews()[0]->width(), 56);
        click(weight->unitToggle()->segmentViews()[1]);
        QVERIFY(!host.profile().metric);
        // Changing the unit changes only what is shown. The stored weight stays in kilograms,
        // exactly as it was.
        QCOMPARE(host.profile().weightKg, 75.0);
        // The ends are the kilogram range in whole pounds: 30 kg is 66.1 lb and 200 kg is 440.9
        // lb, which gives 66 and 440.
        QCOMPARE(ruler->config().min, 66);
        QCOMPARE(ruler->config().max, 440);
        // 75 / 0.45359237 is 165.3, shown as 165.
        QCOMPARE(ruler->selectedValue(), 165);
        QCOMPARE(ruler->config().unit, QStringLiteral("lb"));
        ruler->setFocus();
        // Fifteen presses, one pound each, lead from 165 to 180.
        for (int i = 165; i < 180; ++i)
            QTest::keyClick(ruler, Qt::Key_Right);
        QCOMPARE(ruler->selectedValue(), 180);
        // A move of the ruler in pounds is stored as unrounded kilograms: 180 x 0.45359237 =
        // 81.6466266.
        QCOMPARE(host.profile().weightKg, 180 * 0.45359237);
        QVERIFY(qAbs(host.profile().weightKg - 81.6466266) < 1e-9);
        click(weight->unitToggle()->segmentViews()[0]);
        QVERIFY(host.profile().metric);
        // The ruler shows the nearest whole kilogram, 82, while the check below expects the stored
        // 81.6466 unchanged. Setting the ruler from the profile must therefore not count as a
        // choice by the user, or each change of unit would shift the weight.
        QCOMPARE(ruler->selectedValue(), 82);
        QVERIFY(qAbs(host.profile().weightKg - 81.6466266) < 1e-9);
    }

    void aWeightBeyondThePoundRulerShowsItsEnd()
    {
        FitnessProfile heavy;
        heavy.weightKg = 200;
        heavy.metric = false;
        FlowHost host(at(FitnessStep::weight, heavy));
        LarkRulerPicker *ruler = host.step<FitnessWeightStep>()->ruler();
        // 200 kg is 440.92 lb, which rounds to 441, one more than the pound ruler's last mark. The
        // ruler rests on its end instead.
        QCOMPARE(host.profile().displayWeight(), 441);
        QCOMPARE(ruler->selectedValue(), 440);
        // Gives a late write-back time to appear: storing the clamped 440 lb would turn 200 kg
        // into about 199.58 kg.
        QTest::qWait(50);
        QCOMPARE(host.profile().weightKg, 200.0);
        ruler->setFocus();
        QTest::keyClick(ruler, Qt::Key_Left);
        // The press counts from the mark on show, 440, and not from the 441 of the profile, so the
        // result is 439 lb, about 199.13 kg.
        QCOMPARE(host.profile().weightKg, 439 * 0.45359237);
    }

    void daysLabelsAndHints_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("hint");
        // The singular unit belongs to 1 alone. The hints change between 2 and 3 and between 5 and
        // 6, and the rows sit on both sides of each change. The default of 4 has no row.
        QTest::newRow("1") << 1 << "day / week" << "Great for getting started";
        QTest::newRow("2") << 2 << "days / week" << "Great for getting started";
        QTest::newRow("3") << 3 << "days / week" << "Suits your experience";
        QTest::newRow("5") << 5 << "days / week" << "Suits your experience";
        QTest::newRow("6") << 6 << "days / week" << "Plan in extra recovery";
        QTest::newRow("7") << 7 << "days / week" << "Plan in extra recovery";
    }
    void daysLabelsAndHints()
    {
        QFETCH(int, days);
        QFETCH(QString, unit);
        QFETCH(QString, hint);
        FlowHost host(at(FitnessStep::days));
        LarkNumberStepper *stepper = host.step<FitnessDaysStep>()->stepper();
        QCOMPARE(stepper->config().min, 1);
        QCOMPARE(stepper->config().max, 7);
        // Walked there with the stepper's own buttons, past the bound.
        QWidget *button = days < 4 ? stepper->decreaseButton() : stepper->increaseButton();
        // Two clicks more than the distance from the default of 4. For 1 that is five clicks down,
        // which would give -1 but stops at 1; for 7 it is five up, which stops at 7.
        for (int i = 0; i < std::abs(days - 4) + 2; ++i)
            click(button);
        // The extra clicks carry the inner rows to a bound as well: for 3, three clicks down end
        // at 1. Their value is therefore set through the cubit, which also shows that the stepper
        // follows a change it did not make.
        if (days != 1 && days != 7)
            host.cubit()->update([days](const FitnessProfile &p) { return p.copyWith({.days = days}); });
        QCOMPARE(host.profile().days, days);
        QCOMPARE(stepper->config().value, days);
        QCOMPARE(stepper->config().unit, unit);
        QCOMPARE(stepper->config().note, std::optional<QString>(hint));
    }

    void splitFollowsTheDays()
    {
        FlowHost host(at(FitnessStep::split));
        // Valid only while this step is showing. After a walk to another step and back, the
        // options are fetched again from the new view.
        auto *split = host.step<FitnessSplitStep>();
        QList<LarkOptionCard *> o = split->options();
        QCOMPARE(subtitleOf(host.layout()), QStringLiteral("Based on 4 days a week."));
        // 4 days, no choice: upper / lower selected and recommended, full body faded.
        QVERIFY(o[1]->config().selected && o[1]->config().recommended);
        QVERIFY(!o[0]->config().enabled);
        QCOMPARE(o[0]->opacity(), 0.4);
        // A disabled card must ignore the click. The profile's split stays empty, so the selection
        // seen on upper / lower is derived and not stored.
        click(o[0]);
        QVERIFY(!host.profile().split);
        // Push / pull / legs chosen: selected, while upper / lower keeps the tag.
        click(o[2]);
        QVERIFY(o[2]->config().selected && !o[1]->config().selected);
        QVERIFY(o[1]->config().recommended && !o[2]->config().recommended);

        // Back to 3 days: full body enabled and recommended, the choice stands.
        click(host.layout()->header()->backButton());
        // Two steps back, from split over session to days. The two clicks on the primary button
        // further down walk the same way forward again.
        click(host.layout()->header()->backButton());
        QCOMPARE(host.step(), FitnessStep::days);
        click(host.step<FitnessDaysStep>()->stepper()->decreaseButton());
        click(host.primary());
        click(host.primary());
        // The step was built anew on the way back, so the old card pointers must not be used any
        // more.
        o = host.step<FitnessSplitStep>()->options();
        QVERIFY(o[0]->config().enabled && o[0]->config().recommended);
        QVERIFY(o[2]->config().selected);

        // A full-body choice at 3 days gives way again at 4.
        click(o[0]);
        QVERIFY(o[0]->config().selected);
        click(host.layout()->header()->backButton());
        click(host.layout()->header()->backButton());
        click(host.step<FitnessDaysStep>()->stepper()->increaseButton());
        click(host.primary());
        click(host.primary());
        o = host.step<FitnessSplitStep>()->options();
        QVERIFY(o[1]->config().selected && !o[0]->config().selected);
        // The stored choice is still full body; only the split in effect gives way at 4 days. The
        // selection on the cards shows the effective value, so the two can differ.
        QCOMPARE(host.profile().split, std::optional<TrainingSplit>(TrainingSplit::fullBody));
    }

    void oneDayKeepsThePluralInTheSplitSubtitle()
    {
        FlowHost host(at(FitnessStep::split, FitnessProfile{}.copyWith({.days = 1})));
        // The subtitle does not adapt its wording to 1, unlike the unit on the days stepper.
        QCOMPARE(subtitleOf(host.layout()), QStringLiteral("Based on 1 days a week."));
    }

    void equipmentCountsTheSelection()
    {
        FlowHost host(at(FitnessStep::equipment));
        auto *equipment = host.step<FitnessEquipmentStep>();
        QList<LarkGridCard *> tiles = equipment->tiles();
        QCOMPARE(tiles.size(), 6);
        // A fresh profile already holds one item, the full gym: the click on that tile below
        // leaves the selection empty.
        QCOMPARE(host.primary()->config().label, QStringLiteral("Continue · 1 selected"));
        // Two columns, 12 apart, each tile 1.25 times as wide as high.
        QTRY_VERIFY(tiles[0]->width() > 0);
        // QRect::right() is the last pixel inside the rectangle, so one more is taken off. A tile
        // 100 wide at x = 0 has right() = 99; with the next at 112, the gap is 112 - 99 - 1 = 12.
        // The same goes for bottom().
        QCOMPARE(tiles[1]->x() - tiles[0]->geometry().right() - 1, 12);
        QCOMPARE(tiles[2]->y() - tiles[0]->geometry().bottom() - 1, 12);
        // Widths and heights are whole pixels, so the ratio of 1.25 can be met only to within a
        // pixel or so.
        QVERIFY(qAbs(tiles[0]->width() - 1.25 * tiles[0]->height()) <= 1.5);
        QCOMPARE(tiles[0]->config().title, QStringLiteral("Full gym"));
        click(tiles[0]);
        // With nothing selected the label itself gives the reason why the button is off.
        QCOMPARE(host.primary()->config().label, QStringLiteral("Select at least one"));
        QVERIFY(!host.primary()->isActive());
        // Clicked from the last tile to the first, so that the order of choice differs from the
        // order on screen. A list sorted like the tiles would not start with the last tile's item.
        for (int i = 5; i >= 0; --i)
            click(tiles[i]);
        QCOMPARE(host.primary()->config().label, QStringLiteral("Continue · 6 selected"));
        // Added at the end, in the order chosen.
        QCOMPARE(host.profile().equipment.first(), Equipment::bodyweight);
        QVERIFY(host.primary()->isActive());
    }

    void aProfileChangeDoesNotReplayTheSwitch()
    {
        FlowHost host(at(FitnessStep::session));
        // Kept to compare by address: the same view afterwards means that the step was updated in
        // place and not rebuilt.
        QWidget *view = host.current();
        // Taken after the flow is on screen, so only the difference matters and not how many
        // switches the opening counted.
        const int switches = host.flow->flowView()->switchCount();
        auto *session = host.step<FitnessSessionStep>();
        QVERIFY(session->options()[1]->config().recommended);
        QVERIFY(session->options()[1]->config().selected);
        click(session->options()[2]);
        QCOMPARE(host.profile().sessionMinutes, 75);
        QCOMPARE(host.current(), view);
        QCOMPARE(host.flow->flowView()->switchCount(), switches);
        QVERIFY(!host.flow->flowView()->isSwitching());
        // A step change does switch, with the slide from the right.
        click(host.primary());
        QCOMPARE(host.flow->flowView()->switchCount(), switches + 1);
        // The slide takes time, so it must still be running right after the click. The step's
        // place is checked only once it has ended, when the view rests in the area for steps.
        QVERIFY(host.flow->flowView()->isSwitching());
        QVERIFY(host.flow->flowView()->forward());
        QTRY_VERIFY(!host.flow->flowView()->isSwitching());
        QCOMPARE(host.current()->geometry(), host.flow->flowView()->stepRect());
    }

    void backRequestsWalkTheStepsThenClose()
    {
        int closes = 0;
        FlowHost host(at(FitnessStep::goal, std::nullopt, [&closes] { ++closes; }));
        QWidget *card = host.step<FitnessGoalStep>()->options()[0];
        card->setFocus();
        // Sent to a card deep in the step. The key has to travel up from there, as it does when
        // the user has tabbed to an option.
        QTest::keyClick(card, Qt::Key_Escape);
        QCOMPARE(host.step(), FitnessStep::intro);
        QCOMPARE(closes, 0);
        // At the first step a back request closes.
        pressMouseBack(host.primary());
        // The flow only calls the callback. It stays on its step and leaves it to the owner to
        // take it away.
        QCOMPARE(host.step(), FitnessStep::intro);
        QCOMPARE(closes, 1);
        // Having a close callback, the flow accepts back requests, so the Escape did not go on to
        // the window.
        QCOMPARE(host.root->escapes, 0);
    }

    void backFromReadyLandsOnSummary()
    {
        int closes = 0;
        FlowHost host(at(FitnessStep::ready, std::nullopt, [&closes] { ++closes; }));
        // Sent to the window and not to a widget inside the flow, which must act on it all the
        // same.
        QTest::keyClick(host.root.get(), Qt::Key_Escape);
        QCOMPARE(host.step(), FitnessStep::summary);
        QCOMPARE(closes, 0);
    }

    void withoutCloseTheBackRequestsPassOn()
    {
        FlowHost host(at(FitnessStep::goal));
        QWidget *card = host.step<FitnessGoalStep>()->options()[0];
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Escape);
        // The root counts keys only, so for the mouse the test can show just that the step did not
        // change.
        pressMouseBack(card);
        QCOMPARE(host.step(), FitnessStep::goal);
        // Without a close callback the flow does not take the Escape, even though there is an
        // earlier step to go to; the window around gets it.
        QCOMPARE(host.root->escapes, 1);
    }

    void focusFollowsTheSteps()
    {
        FlowHost host(at(FitnessStep::goal));
        // Qt reports a focus widget only in an active window, so the check at the end would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(host.root.get()));
        auto *goal = host.step<FitnessGoalStep>();
        goal->options()[0]->setFocus(Qt::TabFocusReason);
        // Space picks the option and Return presses the button, so the whole step is done without
        // the mouse.
        QTest::keyClick(goal->options()[0], Qt::Key_Space);
        QCOMPARE(host.profile().goal, std::optional<TrainingGoal>(TrainingGoal::strength));
        host.primary()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(host.primary(), Qt::Key_Return);
        QCOMPARE(host.step(), FitnessStep::insight);
        // The deleted step's focus went on to the next one's button.
        QWidget *focused = QApplication::focusWidget();
        // Focus must be inside the new step. Lost focus would leave keyboard users without a
        // starting point after each "Continue".
        QVERIFY(focused && host.current()->isAncestorOf(focused));
    }

    void theAppOpensTheFlowInThePreview_data()
    {
        QTest::addColumn<QSize>("window");
        // The window's size alone decides which preview opens: the wide one shows the flow in a
        // device frame, the narrow one fills the window with it.
        QTest::newRow("sidebar layout") << QSize(1280, 820);
        QTest::newRow("full screen") << QSize(400, 760);
    }
    void theAppOpensTheFlowInThePreview()
    {
        QFETCH(QSize, window);
        PreviewWindow w(window);
        // The flow is opened from a coroutine and may appear only after some turns of the event
        // loop, so the test waits for it.
        QTRY_VERIFY(w.flowAnywhere());
        FitnessOnboardingFlow *flow = w.flowAnywhere();
        QCOMPARE(flow->config().initialStep, FitnessStep::intro);
        QVERIFY(flow->config().onClose);
        QVERIFY(!flow->config().onSubscribe);
        QCOMPARE(flow->cubit()->state().profile, FitnessProfile{});
        QVERIFY(QTest::qWaitForWindowActive(w.root.get()));
        QVERIFY(QTest::qWaitFor([&] { return flow->isVisible(); }));
        // Null here means the full-screen page, which the other branch confirms. The pointer then
        // chooses where keys and mouse presses are sent for the rest of the test.
        auto *screen = qobject_cast<DevicePreviewScreen *>(w.nav->currentRoute()->content());
        if (screen)
            QCOMPARE(screen->title(), QStringLiteral("Fitness onboarding"));
        else
            QVERIFY(qobject_cast<FullScreenPreview *>(w.nav->currentRoute()->content()));
        // Escape where the user presses it: on the page that holds the focus, or through the scaled host.
        QWidget *target = screen ? static_cast<QWidget *>(screen->frame()->host()) : w.root.get();
        click(primaryOf(flow));
        QCOMPARE(flow->cubit()->state().step, FitnessStep::goal);
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(flow->cubit()->state().step, FitnessStep::intro);
        // Two pages, the root's own and the preview. Escape was used up by the step and must not
        // have closed the preview as well.
        QCOMPARE(w.nav->depth(), 2);
        click(primaryOf(flow));
        if (screen) {
            // The mouse's Back button over the phone reaches the host's viewport first.
            QWidget *viewport = screen->frame()->host()->viewport();
            const QPoint at = viewport->rect().center();
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                              Qt::BackButton, Qt::BackButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &press);
        } else {
            // There is no scaled host in full screen, so the press goes to the step itself and
            // travels up to the flow.
            pressMouseBack(flow->flowView()->currentView());
        }
        QCOMPARE(flow->cubit()->state().step, FitnessStep::intro);
        QCOMPARE(w.nav->depth(), 2);
        // At the first step it closes the preview, and the opener completes.
        QTest::keyClick(target, Qt::Key_Escape);
        // The flow's close callback takes the preview off the navigator and leaves just the first
        // page.
        QCOMPARE(w.nav->depth(), 1);
        // The coroutine resumes and sets the flag only after the close, possibly in a later turn
        // of the event loop, hence the wait.
        QVERIFY(QTest::qWaitFor([&] { return *w.done; }));
    }
};

LARK_TEST_MAIN(TestFitnessFlow)
#include "tst_fitness_flow.moc"
