// The onboarding's last six steps: lifts kept exactly across unit switches, refused non-numbers, the
// name gate, the summary's figures, the timed loader, the ready plan and the demo paywall.
#include "support/test_main.h"
#include "fitness_harness.h"

#include "core/design/lark_check_line.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_number_field.h"
#include "core/design/lark_numbered_card.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_paywall_view.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/lark_summary_row.h"
#include "core/design/lark_text.h"
#include "core/design/text_editing_controller.h"
#include "presentation/samples/fitness/fitness_plan_steps.h"
#include "presentation/samples/fitness/fitness_sample_content.h"
#include "toolkit/animation_controller.h"
#include "toolkit/text_field.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// Drives the onboarding flow through its last six steps as a user would, with keys and clicks on a
// FlowHost opened straight at the step under test. Each test then reads the result in two places:
// what the step's widgets show and what the host's profile and current step hold. Most tests end
// by pressing a button and checking where the flow went, so the steps are tied together one hop at
// a time. The loader and the snack bar also depend on time: tests either set the animation's value
// by hand or wait with a generous limit.
FitnessOnboardingFlowConfig configAt(FitnessStep step, std::optional<FitnessProfile> profile = {})
{
    return FitnessOnboardingFlowConfig{.initialStep = step, .profile = std::move(profile)};
}

// Texts come out in the order of lifts(), so the expected lists below follow it: squat first, then
// bench, with overhead last. Reordering the lifts breaks those lists even when each field is
// right.
QStringList fieldTexts(FitnessLiftsStep *step)
{
    QStringList texts;
    for (Lift lift : lifts())
        texts << step->field(lift)->text();
    return texts;
}

// Types through real key events, so the field takes the same path as for a user's edit. A plain
// setText would not emit QLineEdit's textEdited signal.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // Clears the selection on its own key press. Typing over the selection would do for most
    // texts, but an empty text sends no keys and the old content would stay.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

}  // namespace

// Each test builds its own FlowHost, so no state passes from one to the next. QtTest pairs a slot
// with the one of the same name ending in _data and runs it once per row, so the two must be
// renamed together.
class TestFitnessPlanSteps : public QObject {
    Q_OBJECT
private slots:
    // Switches kilograms to pounds and back, then continues, and expects the stored weights to be
    // untouched. The fields show rounded figures, so any step that read them back into the profile
    // would shift the weights.
    void unitSwitchesKeepTheStoredWeights()
    {
        FlowHost host(configAt(FitnessStep::lifts, sampleProfile()));
        auto *step = host.step<FitnessLiftsStep>();
        QCOMPARE(fieldTexts(step), (QStringList{"100", "80", "130", "50"}));
        QCOMPARE(step->numberField(Lift::squat)->config().unit, QStringLiteral("kg"));
        QCOMPARE(step->numberField(Lift::squat)->width(), 128);
        click(step->unitToggle()->segmentViews()[1]);
        // Whole pounds, rounded from the kilograms: 80 kg is 176.37 lb and shows 176, while 130 kg
        // is 286.60 lb and shows 287. Read back, 220 lb would give 99.79 kg instead of 100.
        QCOMPARE(fieldTexts(step), (QStringList{"220", "176", "287", "110"}));
        QCOMPARE(step->numberField(Lift::bench)->config().unit, QStringLiteral("lb"));
        // The body weight's unit goes with it.
        QVERIFY(!host.profile().metric);
        click(step->unitToggle()->segmentViews()[0]);
        QCOMPARE(fieldTexts(step), (QStringList{"100", "80", "130", "50"}));
        // Untouched fields keep the weights exactly, not their rounded pounds read back.
        QCOMPARE(host.profile().liftsKg, sampleProfile().liftsKg);
        // Continue is a second place where the fields could be read back, so the weights are
        // compared again after it.
        click(host.primary());
        QCOMPARE(host.step(), FitnessStep::name);
        QCOMPARE(host.profile().liftsKg, sampleProfile().liftsKg);
    }

    // Starts in pounds, so a typed figure has to be converted on saving, while the lifts nobody
    // touched must come through without a conversion.
    void continueSavesWhatWasTyped()
    {
        FlowHost host(configAt(FitnessStep::lifts, sampleProfile().copyWith({.metric = false})));
        auto *step = host.step<FitnessLiftsStep>();
        typeInto(step->numberField(Lift::bench)->lineEdit(), QStringLiteral("92.5"));
        // Leaves the field empty, which counts as having no figure for this lift and does not hold
        // Continue back.
        typeInto(step->numberField(Lift::deadlift)->lineEdit(), QString());
        QCOMPARE(step->field(Lift::bench)->text(), QStringLiteral("92.5"));
        click(host.primary());
        QCOMPARE(host.step(), FitnessStep::name);
        const QMap<Lift, double> saved = host.profile().liftsKg;
        // 92.5 lb x 0.45359237 = 41.957294225 kg. The saved value keeps its decimals, and the
        // small tolerance only allows for floating-point error.
        QVERIFY(qAbs(saved.value(Lift::bench) - 41.957294225) < 1e-9);
        // A cleared field drops its lift; the untouched ones keep theirs.
        QVERIFY(!saved.contains(Lift::deadlift));
        // These were shown in rounded pounds. Exact kilograms here mean that only edited fields
        // are parsed; 220 lb converted back would fail.
        QCOMPARE(saved.value(Lift::squat), 100.0);
        QCOMPARE(saved.value(Lift::overhead), 50.0);
    }

    // Both texts are made only of characters a decimal number may contain, so the field lets them
    // be typed and the refusal has to come from parsing the whole text.
    void textThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("two points") << QStringLiteral("1.2.3");
        QTest::newRow("a point alone") << QStringLiteral(".");
    }
    // Follows one bad entry through each way out of the field: Continue and the unit switch both
    // hold still until the text is mended, and the profile stays as it was.
    void textThatIsNoNumberIsRefused()
    {
        QFETCH(QString, text);
        FlowHost host(configAt(FitnessStep::lifts, sampleProfile()));
        auto *step = host.step<FitnessLiftsStep>();
        LarkNumberField *squat = step->numberField(Lift::squat);
        typeInto(squat->lineEdit(), text);
        // The bad text stays in the field as typed, so the user can correct it instead of starting
        // again.
        QCOMPARE(step->field(Lift::squat)->text(), text);
        // Said while the field holds it.
        QCOMPARE(squat->config().errorText, QStringLiteral("Enter a number, like 92.5"));
        click(host.primary());
        QCOMPARE(host.step(), FitnessStep::lifts);
        QCOMPARE(squat->config().errorText, QStringLiteral("Enter a number, like 92.5"));
        QVERIFY(squat->errorView()->isVisible());
        // Compares the whole profile, so a partial save of the other lifts would show up as well.
        QCOMPARE(host.profile(), sampleProfile());
        // The unit switch is refused too.
        click(step->unitToggle()->segmentViews()[1]);
        QVERIFY(host.profile().metric);
        // Still 80 and not 176: a refused switch converts none of the fields, including those that
        // hold good numbers.
        QCOMPARE(step->field(Lift::bench)->text(), QStringLiteral("80"));
        // Mended, the message goes and Continue goes on.
        typeInto(squat->lineEdit(), QStringLiteral("105"));
        QVERIFY(squat->config().errorText.isEmpty());
        QVERIFY(!squat->errorView()->isVisible());
        click(host.primary());
        QCOMPARE(host.step(), FitnessStep::name);
        QCOMPARE(host.profile().liftsKg.value(Lift::squat), 105.0);
    }

    // Leaves a text in the field that Continue would refuse. Skip must not parse it, or the user
    // would be stuck on an optional step.
    void skipGoesOnWithoutSaving()
    {
        FlowHost host(configAt(FitnessStep::lifts, sampleProfile()));
        auto *step = host.step<FitnessLiftsStep>();
        typeInto(step->numberField(Lift::squat)->lineEdit(), QStringLiteral("1.2.3"));
        QCOMPARE(host.secondary()->config().label, QStringLiteral("Skip this"));
        click(host.secondary());
        QCOMPARE(host.step(), FitnessStep::name);
        QCOMPARE(host.profile().liftsKg, sampleProfile().liftsKg);
    }

    // Goes from an empty field to spaces, then to a real name. The button and the Return key must
    // follow the same gate, so both are tried on the spaces.
    void nameWaitsForMoreThanSpaces()
    {
        FlowHost host(configAt(FitnessStep::name));
        auto *step = host.step<FitnessNameStep>();
        QLineEdit *edit = step->field()->lineEdit();
        QCOMPARE(host.layout()->config().lead, std::optional<QString>(QStringLiteral("Last one —")));
        QVERIFY(!host.primary()->isActive());
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("   "));
        QVERIFY(!host.primary()->isActive());
        // Return is sent to the field directly and so does not pass through the disabled button;
        // the step has to check the name for itself.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(host.step(), FitnessStep::name);
        QTest::keyClicks(edit, QStringLiteral("Mia "));
        QVERIFY(host.primary()->isActive());
        // The field now holds three leading spaces, the name and a trailing one. The profile gets
        // the trimmed name, already while typing and before any Continue.
        QCOMPARE(host.profile().name, QStringLiteral("Mia"));
        QCOMPARE(edit->font().pixelSize(), 22);
        // Enter is the done key.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(host.step(), FitnessStep::summary);
        QCOMPARE(host.profile().name, QStringLiteral("Mia"));
        // Coming back shows the saved name.
        host.cubit()->back();
        // The step is looked up afresh after going back, since the pointer taken at the start
        // belongs to the earlier showing.
        QCOMPARE(host.step<FitnessNameStep>()->field()->text(), QStringLiteral("Mia"));
    }

    // The volume is days x minutes / 60, to one decimal place, and whole hours drop the decimal: 7
    // x 60 gives 7 h, not 7.0 h.
    void weeklyVolume_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("volume");
        QTest::newRow("4 x 60") << 4 << 60 << "4 h";
        // 3 x 45 = 135 minutes = 2.25 h, shown as 2.3. The value is exact in binary, so a
        // formatter that rounds halves to even would give 2.2; the 6.25 and 1.25 rows catch the
        // same mistake.
        QTest::newRow("3 x 45: halves up") << 3 << 45 << "2.3 h";
        QTest::newRow("5 x 75") << 5 << 75 << "6.3 h";
        QTest::newRow("1 x 45") << 1 << 45 << "0.8 h";
        QTest::newRow("1 x 75") << 1 << 75 << "1.3 h";
        QTest::newRow("2 x 75") << 2 << 75 << "2.5 h";
        QTest::newRow("7 x 60") << 7 << 60 << "7 h";
    }
    void weeklyVolume()
    {
        QFETCH(int, days);
        QFETCH(int, minutes);
        QFETCH(QString, volume);
        // The leading :: is needed, because inside the class the plain name means this test slot
        // and hides the free function.
        QCOMPARE(::weeklyVolume(days, minutes), volume);
    }

    // No profile is passed, so this also pins what the summary shows when nothing has been chosen:
    // strength as the goal with its 3–6 range, and 4 sessions of 60 minutes, which make 4 h.
    void summaryReadsTheProfile()
    {
        FlowHost host(configAt(FitnessStep::summary));
        auto *step = host.step<FitnessSummaryStep>();
        QStringList labels, values;
        for (LarkSummaryRow *row : step->rows()) {
            labels << row->config().label;
            values << row->config().value;
        }
        QCOMPARE(labels, (QStringList{"Goal", "Weekly volume", "Sessions", "Duration", "Split", "Rep range"}));
        QCOMPARE(values, (QStringList{"Real strength", "4 h", "4 × week", "60 min", "Upper / lower", "3–6"}));
        // Dividers stand between rows, so the fifth row has one and the last does not.
        QVERIFY(step->rows()[4]->config().divider);
        QVERIFY(!step->rows()[5]->config().divider);
        QStringList chips;
        for (LarkChip *chip : step->chips()) {
            chips << chip->config().label;
            // The chips only list the week's sessions, so none may look chosen.
            QVERIFY(!chip->config().selected);
        }
        QCOMPARE(chips, (QStringList{"Upper A", "Lower A", "Upper B", "Lower B"}));
        QCOMPARE(host.primary()->config().label, QStringLiteral("Generate my plan"));
        click(host.primary());
        QCOMPARE(host.step(), FitnessStep::building);
    }

    // Sets the animation's value by hand at the start, in the middle and at the end, so the looks
    // of the loader are checked without waiting for the clock.
    void loaderRunsAndGoesOn()
    {
        FlowHost host(configAt(FitnessStep::building));
        auto *step = host.step<FitnessBuildingStep>();
        AnimationController *run = step->run();
        QCOMPARE(run->duration(), std::chrono::milliseconds(4200));
        QVERIFY(run->isAnimating());
        QCOMPARE(step->lines().size(), 5);
        // The run is already going when the step is shown, so it is put back to a known point
        // before anything is read.
        run->setValue(0);
        QCOMPARE(step->percentText(), QStringLiteral("0%"));
        QCOMPARE(step->lineOpacity(0), 1.0);
        // Lines still to come are dimmed to 0.35; only the current one is at full opacity.
        for (int i = 1; i < 5; ++i)
            QCOMPARE(step->lineOpacity(i), 0.35);
        for (LarkCheckLine *line : step->lines())
            QVERIFY(!line->config().marked);
        // Halfway through the third sixth of the run: 2.5 / 6 = 0.4167, which rounds to 42%. The
        // second line is done, the third is current at full opacity and the fourth still waits.
        run->setValue(2.5 / 6);
        QCOMPARE(step->percentText(), QStringLiteral("42%"));
        QVERIFY(step->lines()[1]->config().marked && !step->lines()[2]->config().marked);
        QCOMPARE(step->lineOpacity(2), 1.0);
        QCOMPARE(step->lineOpacity(3), 0.35);
        run->setValue(1);
        QCOMPARE(step->percentText(), QStringLiteral("100%"));
        // Checked right after the value is set, with no event loop in between, so reaching the end
        // moves the flow on within that call.
        QCOMPARE(host.step(), FitnessStep::ready);
    }

    void loaderTimesOutOnItsOwn()
    {
        FlowHost host(configAt(FitnessStep::building));
        // Lets the 4.2 second run play for real. The macro stops waiting as soon as the step
        // changes, so 15 seconds is only a ceiling for slow machines.
        QTRY_COMPARE_WITH_TIMEOUT(host.step(), FitnessStep::ready, 15000);
    }

    // A run that outlived its step could finish later and push the user forward from the summary,
    // so going back has to destroy it.
    void backDuringTheLoaderStopsIt()
    {
        FlowHost host(configAt(FitnessStep::building, std::nullopt));
        // QPointer turns null when the object is deleted, which makes the deletion visible here; a
        // raw pointer would be left dangling.
        QPointer<AnimationController> run = host.step<FitnessBuildingStep>()->run();
        QVERIFY(run->isAnimating());
        QVERIFY(host.cubit()->back());
        QCOMPARE(host.step(), FitnessStep::summary);
        // The old step need not be deleted within back() itself, so the check keeps the event loop
        // turning until it is.
        QTRY_VERIFY(!run);
        // Coming back starts a fresh run.
        click(host.primary());
        auto *again = host.step<FitnessBuildingStep>();
        QVERIFY(again->run()->isAnimating());
        // A new run starts from the beginning. Half of it is about two seconds, enough margin for
        // a slow machine.
        QVERIFY(again->run()->value() < 0.5);
    }

    // Finishing the run while the window is hidden must not change the step behind the user's
    // back.
    void aHiddenLoaderDoesNotGoOn()
    {
        FlowHost host(configAt(FitnessStep::building));
        host.root->hide();
        host.step<FitnessBuildingStep>()->run()->setValue(1);
        QCOMPARE(host.step(), FitnessStep::building);
    }

    // The cards show at most the first three sessions of the week: four or five days give three
    // cards, one day gives one. Without a name the greeting falls back to champ.
    void readyShowsThePlan_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("sessions");
        QTest::newRow("no name") << 4 << QString() << "Ready, champ." << "4 sessions a week · Upper / lower · 60 min"
                                 << QStringList{"Upper A", "Lower A", "Upper B"};
        QTest::newRow("one day") << 1 << QStringLiteral("Ana") << "Ready, Ana." << "1 sessions a week · Full body · 60 min"
                                 << QStringList{"Full body A"};
        QTest::newRow("five days") << 5 << QString() << "Ready, champ."
                                   << "5 sessions a week · Push / pull / legs · 60 min"
                                   << QStringList{"Push", "Pull", "Legs"};
    }
    void readyShowsThePlan()
    {
        QFETCH(int, days);
        QFETCH(QString, name);
        QFETCH(QString, lead);
        QFETCH(QString, subtitle);
        QFETCH(QStringList, sessions);
        FlowHost host(configAt(FitnessStep::ready, FitnessProfile{}.copyWith({.days = days, .name = name})));
        auto *step = host.step<FitnessReadyStep>();
        QCOMPARE(host.layout()->config().lead, std::optional<QString>(lead));
        QCOMPARE(host.layout()->config().subtitle, std::optional<QString>(subtitle));
        QCOMPARE(step->cards().size(), sessions.size());
        for (int i = 0; i < sessions.size(); ++i) {
            const LarkNumberedCardConfig &card = step->cards()[i]->config();
            // Cards are numbered from 1, while the list counts from 0.
            QCOMPARE(card.number, i + 1);
            QCOMPARE(card.title, sessions[i]);
            QCOMPARE(card.body, sessionExercises(sessions[i]));
            QCOMPARE(card.trailing, QStringLiteral("60′"));
        }
        QCOMPARE(sessionExercises(QStringLiteral("Upper A")), QStringLiteral("Bench press · Row · Overhead press"));
        click(host.secondary());
        QCOMPARE(host.step(), FitnessStep::paywall);
    }

    // The flow only reports the chosen plan's id and stays on the paywall; what follows is up to
    // the callback.
    void paywallHandsOverThePlan()
    {
        // Declared before the host because the callback holds a reference to it; locals are
        // destroyed in reverse order, so the list outlives the flow.
        QStringList plans;
        // The close callback does nothing, but giving it brings the close button; the next test
        // passes none and finds no button.
        FlowHost host({.initialStep = FitnessStep::paywall,
                       .onClose = [] {},
                       .onSubscribe = [&plans](const QString &id) { plans << id; }});
        auto *step = host.step<FitnessPaywallStep>();
        LarkPaywallView *paywall = step->paywall();
        QCOMPARE(step->selectedPlan(), QStringLiteral("annual"));
        QCOMPARE(paywall->config().ctaLabel, QStringLiteral("Try 7 days free"));
        QCOMPARE(paywall->planCards().size(), 2);
        QVERIFY(paywall->closeButton());
        QCOMPARE(paywall->config().closeLabel, QStringLiteral("Close"));
        QCOMPARE(paywall->config().plans[0].badge, std::optional<QString>(QStringLiteral("50% off")));
        QCOMPARE(paywall->config().review->author, QStringLiteral("Maren, lifting for 2 years"));
        // Card 0 is the annual plan and card 1 the monthly one. Picking the second also swaps the
        // trial wording on the button.
        click(paywall->planCards()[1]);
        QCOMPARE(step->selectedPlan(), QStringLiteral("monthly"));
        QCOMPARE(paywall->config().ctaLabel, QStringLiteral("Continue"));
        click(paywall->callToAction()->button());
        QCOMPARE(plans, QStringList{QStringLiteral("monthly")});
        // The flow only reports the chosen plan's id and stays where it is; what follows is up to
        // the callback.
        QCOMPARE(host.step(), FitnessStep::paywall);
    }

    // With no subscribe callback the button shows a message instead. The test checks which overlay
    // carries it, where it sits and how long it lasts.
    void paywallWithoutSubscribeShowsTheDemoSnack()
    {
        FlowHost host(configAt(FitnessStep::paywall));
        auto *step = host.step<FitnessPaywallStep>();
        QVERIFY(!step->paywall()->closeButton());
        // The flow's own host: in a device frame the bar stays on the phone's screen.
        OverlayHost *overlay = OverlayHost::of(step);
        QVERIFY(overlay && overlay != OverlayHost::of(host.root.get()));
        QVERIFY(host.flow->isAncestorOf(overlay->root()));
        QVERIFY(!overlay->currentSnack());
        click(step->paywall()->callToAction()->button());
        QVERIFY(overlay->currentSnack());
        QVERIFY(!OverlayHost::of(host.root.get())->currentSnack());
        // Both rectangles are mapped into the flow's coordinates, as the bar and the button have
        // different parents and their own positions could not be compared.
        const QRect bar(overlay->currentSnack()->mapTo(host.flow, QPoint(0, 0)), overlay->currentSnack()->size());
        QVERIFY(host.flow->rect().contains(bar));
        // Above the bottom safe inset, and clear of the call to action, which stays tappable.
        QVERIFY(bar.bottom() < host.flow->height() - 8);
        QWidget *cta = step->paywall()->callToAction();
        const QRect ctaRect(cta->mapTo(host.flow, QPoint(0, 0)), cta->size());
        QVERIFY2(bar.bottom() < ctaRect.top(), qPrintable(QStringLiteral("%1 over %2").arg(bar.bottom()).arg(ctaRect.top())));
        QCOMPARE(overlay->currentSnack()->accessibleName(), FitnessPaywallStep::kDemoSnack);
        QCOMPARE(FitnessPaywallStep::kDemoSnack, QStringLiteral("Demo — wire this to Purchases.purchasePackage."));
        // Given four seconds by the step itself.
        QCOMPARE(overlay->snackDuration(), std::chrono::milliseconds(4000));
        // Showing the message does not move the flow. The wait for the bar to go comes last,
        // because the checks above need it on screen.
        QCOMPARE(host.step(), FitnessStep::paywall);
        // Gone after its four seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->currentSnack(), 10000);
    }
};

LARK_TEST_MAIN(TestFitnessPlanSteps)
#include "tst_fitness_plan_steps.moc"
