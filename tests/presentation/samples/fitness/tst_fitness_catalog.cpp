// The fitness catalog entries, the phone frame around their demos and the design-system demo.
#include "support/test_main.h"
#include "fitness_harness.h"

#include "core/design/lark_back_button.h"
#include "core/design/lark_line_chart_card.h"
#include "core/design/lark_number_stepper.h"
#include "core/design/lark_numbered_card.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/lark_step_header.h"
#include "core/design/lark_summary_row.h"
#include "core/design/lark_theme_x.h"
#include "presentation/samples/fitness/design_system_demo.h"
#include "presentation/samples/fitness/fitness_catalog.h"
#include "presentation/samples/fitness/fitness_plan_steps.h"
#include "presentation/samples/fitness/fitness_question_steps.h"
#include "presentation/samples/fitness/fitness_sample_content.h"
#include "presentation/samples/fitness/sample_phone_frame.h"
#include "toolkit/material_icon.h"
#include "toolkit/scaled_host.h"

#include <QSet>
#include <QtTest>
#include <memory>

namespace {

// Points into the list that items() hands out by reference, so the result stays valid after the
// loop. Null for an unknown id; tests that dereference it directly count on the id being in the
// catalog.
const CatalogItem *entry(const QString &id)
{
    for (const CatalogItem &item : FitnessCatalog::items())
        if (item.id == id)
            return &item;
    return nullptr;
}

// A column of the given width in a themed window, holding one view.
struct Column {
    // Adding the view to the layout makes it a child of the window, so it is deleted with the
    // Column. Callers pass a view without an owner and do not delete it.
    Column(int width, QWidget *view, Brightness brightness = Brightness::light)
    {
        root = std::make_unique<QWidget>();
        root->resize(width, 900);
        // No insets here, so those that a test finds inside a phone frame must come from the
        // frame.
        ScreenMetrics::attach(root.get(), ScreenMetrics{QSizeF(width, 900), {}, {}, {}});
        Scope<ThemeData>::attach(root.get(), LarkTheme::of(brightness));
        OverlayHost::install(root.get());
        auto *column = new QVBoxLayout(root.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(view);
        // Takes up the spare height, so the view stays at the top instead of being stretched to
        // 900.
        column->addStretch(1);
        root->show();
        if (!QTest::qWaitForWindowExposed(root.get()))
            qWarning("the column's window was not exposed");
    }
    std::unique_ptr<QWidget> root;
};

// Null if the id is unknown or the entry builds something other than a phone frame. The caller has
// to give the new frame an owner, usually by handing it to a Column.
SamplePhoneFrame *demoOf(const QString &id, QWidget *context = nullptr)
{
    const CatalogItem *item = entry(id);
    return item ? qobject_cast<SamplePhoneFrame *>(item->builder(context)) : nullptr;
}

// Passes null through, as stepIn does, so demoOf, flowIn and stepIn can be chained and a test
// needs only one check at the end.
FitnessOnboardingFlow *flowIn(SamplePhoneFrame *frame)
{
    return frame ? qobject_cast<FitnessOnboardingFlow *>(frame->child()) : nullptr;
}

template <typename T>
T *stepIn(SamplePhoneFrame *frame)
{
    FitnessOnboardingFlow *flow = flowIn(frame);
    return flow ? qobject_cast<T *>(flow->flowView()->currentView()) : nullptr;
}

}  // namespace

class TestFitnessCatalog : public QObject {
    Q_OBJECT
private slots:
    void eighteenEntriesInOrder()
    {
        const QList<CatalogItem> &items = FitnessCatalog::items();
        QCOMPARE(items.size(), 18);
        // The same address on a second call means one lasting list, which entry() depends on when
        // it returns a pointer into it.
        QCOMPARE(&items, &FitnessCatalog::items());
        QStringList ids;
        QSet<QString> unique;
        for (const CatalogItem &item : items) {
            ids << item.id;
            unique.insert(item.id);
        }
        // A set drops duplicates, so 18 here as well means that no two entries share an id.
        QCOMPARE(unique.size(), 18);
        // Two general entries come first, then one for each step: 2 + 16 = 18.
        QCOMPARE(ids.mid(0, 2), (QStringList{"monochrome-design-system", "fitness-onboarding-flow"}));
        QStringList steps;
        // The expected ids come from the enum's names, "fitness-" + "intro" for instance, so
        // renaming or moving a step changes what the catalog must hold.
        for (FitnessStep step : fitnessSteps())
            steps << QStringLiteral("fitness-") + enumName(step);
        QCOMPARE(ids.mid(2), steps);
        QCOMPARE(ids.at(2), QStringLiteral("fitness-intro"));
        QCOMPARE(ids.last(), QStringLiteral("fitness-paywall"));
        QCOMPARE(FitnessCatalog::designParagraph(), designParagraph());
    }

    void promptsShareTheirStartAndEnd()
    {
        // Only fragments of the paragraph are pinned here. The loop below then ties each prompt to
        // the full text, so a wording change outside these fragments passes as long as the prompts
        // follow it.
        const QString paragraph = designParagraph();
        QVERIFY(paragraph.startsWith(QStringLiteral("Design system (monochrome): white background (#FFFFFF)")));
        QVERIFY(paragraph.contains(QStringLiteral("secondary = grey text button. Put the tokens in a theme extension "
                                                  "with a light and an inverted dark palette")));
        QVERIFY(paragraph.contains(QStringLiteral("C++20 and Qt 6 Widgets, the flow state in one QObject state "
                                                  "holder, no other UI libraries, QPainter for the charts")));
        QVERIFY(paragraph.endsWith(QStringLiteral("Cover every screen with Qt Test widget tests.")));
        for (const CatalogItem &item : FitnessCatalog::items()) {
            // The space belongs to the check: a prompt's own text and the shared paragraph must be
            // parted by one.
            QVERIFY2(item.prompt.endsWith(QLatin1Char(' ') + paragraph), qPrintable(item.id));
            // The whole flow's id has the same prefix as the steps' ids and must be left out by
            // name, since its prompt is not about a single screen.
            if (item.id.startsWith(QLatin1String("fitness-")) && item.id != QLatin1String("fitness-onboarding-flow"))
                QVERIFY(item.prompt.startsWith(QStringLiteral("Build this screen of a fitness app onboarding flow. ")));
            QCOMPARE(item.section, CatalogSection::screen);
            QCOMPARE(item.group, std::optional<QString>(QStringLiteral("Fitness onboarding")));
            QVERIFY(!item.sourcePath && !item.sourceUrl);
            QVERIFY(item.builder);
            // The comparison works in both directions: the design-system entry must have no
            // full-screen builder and each other entry must have one.
            QCOMPARE(bool(item.fullScreenBuilder), item.id != QLatin1String("monochrome-design-system"));
            QVERIFY(MaterialIcons::has(item.icon));
        }
        QVERIFY(entry("fitness-onboarding-flow")->prompt.contains(QStringLiteral("wired to RevenueCat Purchases.purchasePackage. ")));
        QVERIFY(entry("fitness-paywall")->prompt.contains(
            QStringLiteral("Load the prices from RevenueCat's offerings and buy the chosen package with Purchases.purchasePackage.")));
        QVERIFY(entry("fitness-building")->prompt.contains(QStringLiteral("Loader: a QPainter particle sphere")));
        QCOMPARE(entry("fitness-insight")->summary,
                 QStringLiteral("\"Got it.\" feedback with a plan-vs-guesswork comparison chart."));
    }

    void searchFindsTheEntries()
    {
        int monochrome = 0;
        for (const CatalogItem &item : FitnessCatalog::items())
            monochrome += item.matches(QStringLiteral("monochrome")) ? 1 : 0;
        // The word stands in the design paragraph that closes each prompt, so the search is
        // expected to find all 18 entries, whatever their titles say.
        QCOMPARE(monochrome, 18);
        // A lower-case query for a name that the prompt spells "RevenueCat", so matching must
        // ignore case.
        QVERIFY(entry("fitness-paywall")->matches(QStringLiteral("revenuecat")));
    }

    void equipmentGlyphsAreInTheFont()
    {
        // Without the font no glyph can be looked up, so the test is skipped rather than failed.
        if (!MaterialIcons::available())
            QSKIP("no icon font");
        for (Equipment e : equipments())
            QVERIFY2(MaterialIcons::has(icon(e)), qPrintable(icon(e)));
    }

    void frameFitsItsColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        // The frame's width is the column's, held between 200 and 340, and the height follows the
        // phone's 800 to 390. A column of 600 gives 340 x 697.4 and one of 250 gives 250 x 512.8;
        // at 150 the frame stays 200 wide and is wider than its column.
        QTest::newRow("600") << 600 << 340.0 << 340.0 * 800 / 390;
        QTest::newRow("250") << 250 << 250.0 << 250.0 * 800 / 390;
        QTest::newRow("150: at least 200") << 150 << 200.0 << 200.0 * 800 / 390;
    }
    void frameFitsItsColumn()
    {
        QFETCH(int, column);
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        SamplePhoneFrame *frame = demoOf(QStringLiteral("fitness-onboarding-flow"));
        QVERIFY(frame);
        Column c(column, frame);
        const QRectF box = frame->frameRect();
        QCOMPARE(box.width(), width);
        QVERIFY(qAbs(box.height() - height) < 1e-9);
        // Centred in the frame widget's own width, which need not equal the column's.
        QVERIFY(qAbs(box.center().x() - frame->width() / 2.0) < 1e-9);
        // The flow is laid out on 390 x 800 and scaled to the frame.
        QCOMPARE(frame->child()->size(), QSize(390, 800));
        // At a width of 340 the scale is 340 / 390, about 0.872. The tolerance allows for a host
        // that settles on a slightly rounded size.
        QVERIFY(qAbs(frame->host()->scale() - width / 390) < 0.002);
        // The window around reports its own size and no insets, so these values show that the flow
        // reads the phone's metrics and not the window's.
        const ScreenMetrics inside = ScreenMetrics::of(flowIn(frame)->flowView());
        QCOMPARE(inside.size, QSizeF(390, 800));
        QCOMPARE(inside.padding, QMarginsF(0, 12, 0, 8));
        QCOMPARE(inside.viewInsets, QMarginsF());
    }

    void frameTakesTheBrightnessAround_data()
    {
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("light") << Brightness::light;
        QTest::newRow("dark") << Brightness::dark;
    }
    void frameTakesTheBrightnessAround()
    {
        QFETCH(Brightness, brightness);
        // Built before it has any themed parent. The brightness can reach it only when the Column
        // takes it in, so a palette fixed at construction would fail the dark row.
        SamplePhoneFrame *frame = demoOf(QStringLiteral("fitness-goal"));
        Column c(600, frame, brightness);
        const LarkColors expected = *LarkTheme::of(brightness).larkColors;
        QCOMPARE(lark(flowIn(frame)->flowView()), expected);
        // What the frame draws: the step's canvas just inside the outline, in the monochrome palette.
        const QImage shot = c.root->grab().toImage();
        // frameRect() is in the frame's own coordinates; adding the frame's position gives the
        // window's, which the grabbed image uses.
        const QRectF box = frame->frameRect().translated(frame->pos());
        // Six pixels down is past the outline yet still within the top inset, which is 12 x 340 /
        // 390, about 10.5 pixels, when scaled. No content of the step lies there, only canvas.
        const QColor inside = shot.pixelColor(QPointF(box.center().x(), box.top() + 6).toPoint());
        QCOMPARE(inside.rgb(), expected.canvas.rgb());
    }

    void cardsWithEffectsPaintInsideTheFrame_data()
    {
        QTest::addColumn<QString>("id");
        // Drawn right, only the scaled edges differ (about 3 % and 1 %); misplaced, 9 % and 4 %.
        QTest::addColumn<double>("limit");
        // Each limit lies between the two shares named above: 5 % between 3 and 9 here, 2.5 %
        // between 1 and 4 for the faded card.
        QTest::newRow("chart card with its shadow") << QStringLiteral("fitness-intro") << 0.05;
        QTest::newRow("faded option card") << QStringLiteral("fitness-split") << 0.025;
    }
    void cardsWithEffectsPaintInsideTheFrame()
    {
        QFETCH(QString, id);
        QFETCH(double, limit);
        SamplePhoneFrame *frame = demoOf(id);
        // Fixes the scale at 340 / 390, whatever width the holder's layout would give.
        frame->setFixedWidth(340);
        auto *holder = new QWidget;
        auto *inset = new QVBoxLayout(holder);
        // Uneven offsets move the frame away from the window's origin. At the origin, an effect
        // drawn without the frame's position could land in the right place by chance.
        inset->setContentsMargins(37, 53, 0, 0);
        inset->addWidget(frame);
        Column c(600, holder);
        FitnessOnboardingFlow *flow = flowIn(frame);
        QWidget *card = nullptr;
        // Picks the card by the step that is showing: the split's first option, faded because it
        // is disabled, or else the intro's chart. A new row for another step needs its own branch,
        // since the last cast would give null.
        if (auto *split = stepIn<FitnessSplitStep>(frame)) {
            card = split->options()[0];
            QVERIFY(!split->options()[0]->config().enabled);
        } else {
            card = stepIn<FitnessIntroStep>(frame)->chart();
        }
        // Without an effect on the card, the comparison would not exercise what this test is
        // about.
        QVERIFY(card->graphicsEffect());
        QTRY_VERIFY(card->isVisible() && card->width() > 0);
        // Lets pending layout and painting finish, so that both grabs below show the same state.
        QTest::qWait(100);
        // What the frame shows where the card lies, against the flow rendered on its own.
        const QPoint at = frame->mapTo(c.root.get(), QPoint(0, 0));
        const QImage shot = c.root->grab().toImage();
        const QImage reference = flow->grab().toImage();
        const qreal s = frame->host()->scale();
        // The phone screen's top left corner in window pixels: the frame's offset in the window
        // plus the screen's offset in the frame.
        const QPointF origin = frame->frameRect().translated(at).topLeft();
        // The card's place in the unscaled 390 x 800 flow, the coordinates in which the reference
        // is sampled.
        const QRect inFlow(card->mapTo(flow, QPoint(0, 0)), card->size());
        const QColor canvas = lark(flow).canvas;
        int samples = 0, differ = 0, inked = 0;
        // Starts two pixels inside the card's edges and takes every third pixel each way, about a
        // ninth of the area, which keeps the loop short.
        for (int y = inFlow.top() + 2; y < inFlow.bottom() - 2; y += 3)
            for (int x = inFlow.left() + 2; x < inFlow.right() - 2; x += 3) {
                const QColor want = reference.pixelColor(x, y);
                // Maps the centre of a flow pixel into the window. At a scale of 0.872, x = 100
                // lands 100.5 x 0.872, about 87.6 pixels, right of the origin.
                const QColor got = shot.pixelColor((origin + QPointF(x + 0.5, y + 0.5) * s).toPoint());
                ++samples;
                inked += want.rgb() != canvas.rgb() ? 1 : 0;
                // The largest difference in a single channel decides. Up to 48 passes, so that
                // softening from the scaling is not counted as misplacement.
                const int d = std::max({std::abs(want.red() - got.red()), std::abs(want.green() - got.green()),
                                        std::abs(want.blue() - got.blue())});
                differ += d > 48 ? 1 : 0;
            }
        // Guards against a blank reference: on bare canvas a misplaced card could match almost
        // everywhere.
        QVERIFY(inked > 40);
        // The share must stay below the limit: with 1000 samples and 0.05, 49 differing pixels
        // pass and 50 fail.
        QVERIFY2(differ < limit * samples, qPrintable(QStringLiteral("%1 of %2 differ").arg(differ).arg(samples)));
    }

    void stepDemosStartFromTheSampleProfile()
    {
        SamplePhoneFrame *ready = demoOf(QStringLiteral("fitness-ready"));
        Column c(600, ready);
        auto *step = stepIn<FitnessReadyStep>(ready);
        QVERIFY(step);
        QCOMPARE(step->stepLayout()->config().lead, std::optional<QString>(QStringLiteral("Ready, Tavo.")));
        QStringList sessions;
        for (LarkNumberedCard *card : step->cards())
            sessions << card->config().title;
        QCOMPARE(sessions, (QStringList{"Upper A", "Lower A", "Upper B"}));
        QCOMPARE(flowIn(ready)->cubit()->state().profile, sampleProfile());
        // A framed step gets neither callback, so it has nothing to close or to subscribe with.
        QVERIFY(!flowIn(ready)->config().onClose && !flowIn(ready)->config().onSubscribe);

        SamplePhoneFrame *insight = demoOf(QStringLiteral("fitness-insight"));
        Column c2(600, insight);
        QCOMPARE(stepIn<FitnessInsightStep>(insight)->stepLayout()->config().title,
                 QStringLiteral("We'll focus on real strength on key lifts."));

        SamplePhoneFrame *summary = demoOf(QStringLiteral("fitness-summary"));
        Column c3(600, summary);
        QStringList values;
        for (LarkSummaryRow *row : stepIn<FitnessSummaryStep>(summary)->rows())
            values << row->config().value;
        QCOMPARE(values, (QStringList{"Real strength", "4 h", "4 × week", "60 min", "Upper / lower", "3–6"}));
    }

    void sampleProfileIsFilled()
    {
        const FitnessProfile p = sampleProfile();
        QCOMPARE(p.goal, std::optional<TrainingGoal>(TrainingGoal::strength));
        QCOMPARE(p.gender, std::optional<Gender>(Gender::male));
        QCOMPARE(p.split, std::optional<TrainingSplit>(TrainingSplit::upperLower));
        QCOMPARE(p.liftsKg, (QMap<Lift, double>{{Lift::squat, 100}, {Lift::bench, 80}, {Lift::deadlift, 130},
                                                {Lift::overhead, 50}}));
        QCOMPARE(p.name, QStringLiteral("Tavo"));
        // Naming one field replaces that field and keeps the others, so clearing the name and
        // setting it again must give back an equal profile.
        QCOMPARE(p.copyWith({.name = QString()}).copyWith({.name = QStringLiteral("Tavo")}), p);
    }

    void flowDemoStartsFresh()
    {
        SamplePhoneFrame *first = demoOf(QStringLiteral("fitness-onboarding-flow"));
        Column c(600, first);
        FitnessOnboardingFlow *flow = flowIn(first);
        QCOMPARE(flow->cubit()->state().step, FitnessStep::intro);
        QCOMPARE(flow->cubit()->state().profile, FitnessProfile{});
        flow->cubit()->next();
        // One step on is the goal question, where a fresh profile has no answer yet. An active
        // button here would mean that sample data had leaked into the flow demo.
        QVERIFY(!qobject_cast<FitnessStepView *>(flow->flowView()->currentView())->stepLayout()->primary()->button()->isActive());
        // Another build is another flow, back at the start.
        SamplePhoneFrame *second = demoOf(QStringLiteral("fitness-onboarding-flow"));
        Column c2(600, second);
        QCOMPARE(flowIn(second)->cubit()->state().step, FitnessStep::intro);
    }

    void fullScreenBuildersGetTheClose()
    {
        int closes = 0;
        // Unlike builder, this returns the bare flow without a phone frame, and takes the close
        // callback as its second argument.
        QWidget *view = entry("fitness-weight")->fullScreenBuilder(nullptr, [&closes] { ++closes; });
        auto *flow = qobject_cast<FitnessOnboardingFlow *>(view);
        QVERIFY(flow);
        FlowHost host;  // a themed window to show it in
        // Hands the flow to the host's window, which then deletes it along with the flow already
        // there.
        host.root->layout()->addWidget(flow);
        QCOMPARE(flow->config().initialStep, FitnessStep::weight);
        QCOMPARE(flow->cubit()->state().profile, sampleProfile());
        QVERIFY(flow->config().onClose);
        // Called directly, to show that the callback given to the builder is the one that the flow
        // holds.
        flow->config().onClose();
        QCOMPARE(closes, 1);
        auto *whole = qobject_cast<FitnessOnboardingFlow *>(entry("fitness-onboarding-flow")->fullScreenBuilder(nullptr, [] {}));
        QCOMPARE(whole->cubit()->state().profile, FitnessProfile{});
        // Never shown and never given a parent, so the test has to delete it itself.
        delete whole;
    }

    void theFramedFlowLeavesBackAlone()
    {
        SamplePhoneFrame *frame = demoOf(QStringLiteral("fitness-goal"));
        auto *root = new Root;
        root->resize(600, 900);
        Scope<ThemeData>::attach(root, LarkTheme::of(Brightness::light));
        auto *column = new QVBoxLayout(root);
        column->addWidget(frame);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root));
        FitnessOnboardingFlow *flow = flowIn(frame);
        // Sent to the scaled host, the widget of the outer window that shows the flow. With no
        // close callback the flow leaves the key alone, so the step stays and the window counts
        // one Escape.
        QTest::keyClick(frame->host(), Qt::Key_Escape);
        QCOMPARE(flow->cubit()->state().step, FitnessStep::goal);
        QCOMPARE(root->escapes, 1);
        // The header's back arrow still walks back.
        click(qobject_cast<FitnessStepView *>(flow->flowView()->currentView())->stepLayout()->header()->backButton());
        QCOMPARE(flow->cubit()->state().step, FitnessStep::intro);
        // Deletes the frame and its flow as well, since the layout made them the root's children.
        delete root;
    }

    void designDemoKeepsItsOwnValues()
    {
        // This entry builds its demo without a phone frame, so demoOf would return null for it.
        auto *demo = qobject_cast<DesignSystemDemo *>(entry("monochrome-design-system")->builder(nullptr));
        QVERIFY(demo);
        Column c(420, demo, Brightness::dark);
        QCOMPARE(lark(demo->card()), *LarkTheme::of(Brightness::dark).larkColors);
        QCOMPARE(DesignSystemDemo::swatchNames(),
                 (QStringList{"ink", "muted", "faint", "surface", "line", "accent", "success"}));
        QList<LarkOptionCard *> cards = demo->options();
        // The demo opens with the second card both selected and recommended; the two flags are
        // separate, and the clicks below move only the selection.
        QCOMPARE(demo->selectedOption(), 1);
        QVERIFY(cards[1]->config().selected && cards[1]->config().recommended);
        click(cards[2]);
        // The third card does not take the click, so the selection stays where it was.
        QCOMPARE(demo->selectedOption(), 1);
        click(cards[0]);
        QCOMPARE(demo->selectedOption(), 0);
        QVERIFY(cards[0]->config().selected && !cards[1]->config().selected);
        click(demo->unitToggle()->segmentViews()[1]);
        QVERIFY(!demo->metric());
        LarkNumberStepper *stepper = demo->stepper();
        QCOMPARE(stepper->config().unit, QStringLiteral("days / week"));
        QVERIFY(!stepper->config().note);
        // The range is 1 to 7, so six clicks reach 7 from any starting value, and further ones are
        // held there.
        for (int i = 0; i < 6; ++i)
            click(stepper->increaseButton());
        QCOMPARE(demo->days(), 7);
        // Nine clicks down from 7 would arrive at -2; the lower bound stops the value at 1.
        for (int i = 0; i < 9; ++i)
            click(stepper->decreaseButton());
        QCOMPARE(demo->days(), 1);
    }
};

LARK_TEST_MAIN(TestFitnessCatalog)
#include "tst_fitness_catalog.moc"
