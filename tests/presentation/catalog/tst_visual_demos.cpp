// Visual recipe demos: the typewriter's ticks, the two painters' pixels, the heatmap's pattern, the
// like button's count and charts that stay still once drawn.
#include "support/test_main.h"
#include "presentation/catalog/demos/theme_controls.h"
#include "core/design/style_themes.h"
#include "core/design/theme_data.h"
#include "presentation/catalog/demos/animation_recipe_demos.h"
#include "presentation/catalog/demos/chart_recipe_demos.h"
#include "toolkit/animation_controller.h"
#include "toolkit/scope.h"

#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {

QImage paintedLine(qreal progress, QSize size = QSize(240, 150))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without this fill, leftovers would count as paint in
    // the tests that expect an untouched image.
    image.fill(Qt::transparent);
    QPainter p(&image);
    LinePainter{MrrLineChartDemo::values(), progress, QColor(Qt::red)}.paint(p, QSizeF(size));
    return image;
}

QImage paintedDonut(const QList<DonutSegment> &segments, qreal progress)
{
    QImage image(QSize(130, 130), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    DonutPainter{segments, progress}.paint(p, QSizeF(130, 130));
    return image;
}

// Visits the pixels one by one, which is fast enough for the small images here, and lets the
// caller decide what counts as a match.
int countPixels(const QImage &image, const std::function<bool(QRgb)> &match)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixel(x, y)))
                ++n;
    return n;
}

bool opaque(QRgb c)
{
    // Looser than its name: a faint edge pixel counts too. A count of 0 therefore means that
    // nothing at all was painted.
    return qAlpha(c) > 0;
}

// A demo in a window with a coloured app theme.
template <typename Demo>
struct ShownVisual {
    ShownVisual()
    {
        // The theme is attached before the demo is made, so it is already there to be found when
        // the layout puts the demo into the window.
        Scope<ThemeData>::attach(&window, StyleThemes::of(UiStyle::adaptive, Brightness::light, QColor(0xFF2F80ED)));
        auto *layout = new QVBoxLayout(&window);
        demo = new Demo;
        layout->addWidget(demo);
        window.resize(400, 400);
        window.show();
        // Kept in a field for the test to check. A QVERIFY here would leave just the constructor,
        // and the test would run on with a window that is not exposed.
        ok = QTest::qWaitForWindowExposed(&window);
    }
    QWidget window;
    Demo *demo = nullptr;
    bool ok = false;
};

}  // namespace

// Three ways of testing are used here. Painters and static functions are called directly with
// chosen progress values, with no window or clock. The typewriter's tick() is fed by hand on a
// demo that is not shown, so its state depends on the given ticks alone. What depends on
// visibility, input or running animations uses ShownVisual, and there the ok flag is checked
// before anything else.
class TestVisualDemos : public QObject {
    Q_OBJECT
private slots:
    void typewriterTicks_data()
    {
        QTest::addColumn<QList<qint64>>("ticks");
        QTest::addColumn<int>("phrase");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("cursor");
        // Both ends are included, so run(1, 7) makes seven calls to tick().
        const auto run = [](qint64 from, qint64 to) {
            QList<qint64> out;
            for (qint64 t = from; t <= to; ++t)
                out << t;
            return out;
        };
        QTest::newRow("start") << QList<qint64>{} << 0 << 0 << true;
        QTest::newRow("typing") << run(1, 7) << 0 << 7 << true;
        // The cursor flips on ticks that are multiples of 8, so it is off after 8 and on again
        // after 16.
        QTest::newRow("blink at 8") << run(1, 8) << 0 << 8 << false;
        QTest::newRow("blink back at 16") << run(1, 16) << 0 << 16 << true;
        // Each call types one character however far the tick has jumped: three calls give 3. Tick
        // 8 was not among them, so the cursor has not flipped.
        QTest::newRow("late tick skips a blink") << QList<qint64>{1, 2, 9} << 0 << 3 << true;
        QTest::newRow("still typing at 30") << run(1, 30) << 0 << 30 << false;
        // The first phrase has 32 characters and is complete at tick 32; it then stays. The flips
        // at 8, 16 and so on to 56 are seven, an odd number, so the cursor is off.
        QTest::newRow("hold until 59") << run(1, 59) << 0 << 32 << false;
        QTest::newRow("next phrase at 60") << run(1, 60) << 1 << 0 << false;
        // The inner parentheses make 90 part of the tick list; without them it would be streamed
        // as the next column. The phrase was complete by 40, and 90, like 60, is a multiple of 30,
        // so the change comes on this late tick.
        QTest::newRow("late tick at a multiple") << (run(1, 40) << 90) << 1 << 0 << false;
        // Three phrases of 60 ticks each lead back to the start. Up to 180 there are 22 multiples
        // of 8, an even number, so the cursor is on again.
        QTest::newRow("after the third, the first") << run(1, 180) << 0 << 0 << true;
    }
    void typewriterTicks()
    {
        QFETCH(QList<qint64>, ticks);
        QFETCH(int, phrase);
        QFETCH(int, shown);
        QFETCH(bool, cursor);
        TypewriterRecipeDemo demo;
        for (qint64 t : ticks)
            demo.tick(t);
        QCOMPARE(demo.phraseIndex(), phrase);
        QCOMPARE(demo.shownCharacters(), shown);
        QCOMPARE(demo.cursorVisible(), cursor);
        const QString typed = TypewriterRecipeDemo::phrases().at(phrase).left(shown);
        // A hidden cursor is replaced by a blank, so the text keeps its length while it blinks.
        QCOMPARE(demo.shownText(), typed + (cursor ? QStringLiteral("\u258D") : QStringLiteral(" ")));
    }

    void typewriterTicksOnlyWhileShown()
    {
        ShownVisual<TypewriterRecipeDemo> s;
        QVERIFY(s.ok);
        QVERIFY(s.demo->isTicking());
        QVERIFY(QTest::qWaitFor([&] { return s.demo->shownCharacters() > 0; }));
        s.demo->hide();
        // Checked straight after hide() with no events run in between: the ticking must stop at
        // once.
        QVERIFY(!s.demo->isTicking());
    }

    void linePainterDrawsIn()
    {
        QCOMPARE(countPixels(paintedLine(0), opaque), 0);
        // Point 6 (2.6 of 4.84) lies on the finished line.
        const QImage full = paintedLine(1);
        // Twelve points make eleven steps, so x is 240 x 6 / 11, about 131. Pixels count from the
        // top, so y is 150 less the scaled value: 150 - 80.6, about 69.
        const QPoint onLine(int(std::lround(240.0 * 6 / 11)), int(std::lround(150 - 2.6 * 150 / 4.84)));
        const QRgb c = full.pixel(onLine);
        // The limits leave room for smoothed edges while still telling the red line from an empty
        // spot.
        QVERIFY(qAlpha(c) > 200 && qRed(c) > 200 && qGreen(c) < 60);
        // Half way, nothing right of the clip and the line left of it.
        const QImage half = paintedLine(0.5);
        // Half of 240 is 120; the strip starts at 122 to leave two pixels for a soft clip edge and
        // runs 118 wide to the border.
        QCOMPARE(countPixels(half.copy(122, 0, 118, 150), opaque), 0);
        QVERIFY(qAlpha(half.pixel(QPoint(int(std::lround(240.0 * 3 / 11)), int(std::lround(150 - 1.8 * 150 / 4.84))))) > 200);
        // Only progress and colour ask for a repaint.
        const LinePainter a{MrrLineChartDemo::values(), 0.5, Qt::red};
        // A painter is asked with the previous one as the argument; compared with itself it has
        // nothing new to draw.
        QVERIFY(!a.shouldRepaint(a));
        QVERIFY((LinePainter{a.values, 0.6, Qt::red}).shouldRepaint(a));
        QVERIFY((LinePainter{a.values, 0.5, Qt::blue}).shouldRepaint(a));
    }

    void donutGapsSwallowTinySegments()
    {
        const QColor amber(0xFFFFB300);
        // Amber is the one plan colour with a high red part, so the red limit alone keeps the
        // other two segments out of the count.
        const auto isAmber = [](QRgb c) { return qAlpha(c) > 200 && qRed(c) > 200 && qGreen(c) > 140 && qBlue(c) < 60; };
        const QList<DonutSegment> plans = {{0.56, QColor(0xFF5C6BC0)}, {0.31, QColor(0xFF26A69A)}, {0.13, amber}};
        // At 4 % the lifetime plan sweeps 0.13 x 2 pi x 0.04 = 0.033 rad, under the gap: nothing of it.
        const QImage early = paintedDonut(plans, 0.04);
        // The largest plan already sweeps 0.56 x 2 pi x 0.04 = 0.14 rad here, so the ring is not
        // empty. That makes the missing amber below a matter of the gap.
        QVERIFY(countPixels(early, opaque) > 0);
        QCOMPARE(countPixels(early, isAmber), 0);
        QVERIFY(countPixels(paintedDonut(plans, 1), isAmber) > 50);
        // The share alone does not decide: half the ring at 0.012 sweeps 0.038 rad, which the gap
        // still swallows.
        QCOMPARE(countPixels(paintedDonut({{0.5, amber}}, 0.012), opaque), 0);
        QCOMPARE(countPixels(paintedDonut(plans, 0), opaque), 0);
        const DonutPainter d{plans, 0.5};
        QVERIFY(!d.shouldRepaint(d));
        QVERIFY((DonutPainter{plans, 0.6}).shouldRepaint(d));
    }

    void heatmapIsTheSameEveryTime()
    {
        const QList<int> first = ActivityHeatmapDemo::generateLevels();
        // Twenty weeks of seven days, stored week by week, so a day is found at week x 7 + day.
        QCOMPARE(first.size(), 140);
        QCOMPARE(ActivityHeatmapDemo::generateLevels(), first);
        ActivityHeatmapDemo a;
        ActivityHeatmapDemo b;
        QCOMPARE(a.levels(), b.levels());
        int early = 0;
        int late = 0;
        for (int d = 0; d < 7; ++d) {
            early += first[d] + first[7 + d];
            // Weeks 18 and 19 are the last two, set against the first two above: the pattern must
            // grow busier towards the end.
            late += first[18 * 7 + d] + first[19 * 7 + d];
        }
        QVERIFY(late > early);
        for (int level : first)
            QVERIFY(level >= 0 && level <= 4);
    }

    void heatmapCellSides_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("side");
        QTest::addColumn<int>("height");
        // Twenty columns with 19 gaps of 3 between them: 377 - 57 leaves 320, or 16 each. The
        // height is 7 x (16 + 3) = 133, so a gap is counted for the last row as well.
        QTest::newRow("377") << 377.0 << 16.0 << 133;
        QTest::newRow("57: no room") << 57.0 << 0.0 << 0;
        // Below 57 the gaps alone do not fit; the side stops at 0 and does not turn negative.
        QTest::newRow("40") << 40.0 << 0.0 << 0;
    }
    void heatmapCellSides()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, side);
        QFETCH(int, height);
        QCOMPARE(ActivityHeatmapDemo::cellSide(width), side);
        ActivityHeatmapDemo demo;
        QCOMPARE(demo.grid()->heightForWidth(int(width)), height);
    }

    void likeAndUnlikeReturnTo128()
    {
        ShownVisual<LikeButtonRecipeDemo> s;
        QVERIFY(s.ok);
        QCOMPARE(s.demo->count(), 128);
        QTest::mouseClick(s.demo, Qt::LeftButton);
        QVERIFY(s.demo->liked());
        QCOMPARE(s.demo->count(), 129);
        // Asked right after the click, before the pop has had time to finish.
        QVERIFY(s.demo->popController()->isAnimating());
        // Unliking by key checks the second way in, and that the count goes back by one and not on
        // to 130.
        QTest::keyClick(s.demo, Qt::Key_Space);
        QVERIFY(!s.demo->liked());
        QCOMPARE(s.demo->count(), 128);
    }

    void shimmerMaskSweeps()
    {
        // The box starts at 100 and not at 0, so a gradient that ignored its left edge would fail.
        const QRectF box(100, 0, 200, 40);
        const QColor primary(Qt::blue);
        const QColor tertiary(Qt::green);
        // At 0 the span lies left of the box, which shows the end colour, primary.
        const QLinearGradient start = ShimmerTextRecipeDemo::gradientFor(box, 0, primary, tertiary);
        // The span is as wide as the box and starts one width to its left: 100 - 200 = -100.
        QCOMPARE(start.start().x(), 100.0 - 200);
        QCOMPARE(start.finalStop().x(), 100.0);
        QCOMPARE(start.stops().last().second, primary);
        // Half way the white band is at the box's centre.
        const QLinearGradient half = ShimmerTextRecipeDemo::gradientFor(box, 0.5, primary, tertiary);
        QCOMPARE(half.start().x(), 100.0);
        QCOMPARE(half.finalStop().x(), 300.0);
        // The middle stop lies at 100 + 0.5 x 200 = 200, the centre of the box.
        QCOMPARE(half.stops().at(2), (QGradientStop{0.5, QColor(Qt::white)}));
        ShownVisual<ShimmerTextRecipeDemo> s;
        QVERIFY(s.ok);
        QVERIFY(s.demo->controller()->isAnimating());
        s.demo->hide();
        QVERIFY(!s.demo->controller()->isAnimating());
    }

    void finishedChartsStayStill()
    {
        ShownVisual<MrrLineChartDemo> line;
        ShownVisual<RevenueBarChartDemo> bars;
        ShownVisual<PlanDonutDemo> donut;
        QVERIFY(line.ok && bars.ok && donut.ok);
        for (ChartDemoBase *chart : QList<ChartDemoBase *>{line.demo, bars.demo, donut.demo}) {
            QVERIFY(QTest::qWaitFor([&] { return chart->controller()->status() == AnimationStatus::Completed; }, 5000));
        }
        QCOMPARE(bars.demo->barHeight(5), 130.0);
        // Heights are in proportion to the revenue, with 920 filling the 130: a bar of 320 gets
        // about 45.2.
        QCOMPARE(bars.demo->barHeight(0), 130.0 * 320 / 920);
        QCOMPARE(line.demo->painter().progress, 1.0);
        // Lets a repaint still waiting from the last animation step happen now. Otherwise it would
        // be counted after the frame numbers are taken and look like a new frame.
        QCoreApplication::processEvents();
        const int frames[] = {line.demo->chartFrames(), bars.demo->chartFrames(), donut.demo->chartFrames()};
        QTest::qWait(100);
        QCOMPARE(line.demo->chartFrames(), frames[0]);
        QCOMPARE(bars.demo->chartFrames(), frames[1]);
        QCOMPARE(donut.demo->chartFrames(), frames[2]);
    }

    // Built before it joins the page (as the catalog builds it), in either style and at any width: every
    // share shows whole, beside the donut and near its name.
    void donutLegendKeepsItsSharesWhole_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("width");
        for (int w : {1280, 720, 400, 330}) {
            QTest::addRow("adaptive %d", w) << int(UiStyle::adaptive) << w;
            QTest::addRow("classic %d", w) << int(UiStyle::classic) << w;
        }
    }
    void donutLegendKeepsItsSharesWhole()
    {
        QFETCH(int, style);
        QFETCH(int, width);
        // Made before the window and its theme exist, so the labels have to be measured again once
        // the demo joins them. The layout then hands the demo to the window, which deletes it.
        auto *demo = new PlanDonutDemo;
        QWidget window;
        Scope<ThemeData>::attach(&window, StyleThemes::of(UiStyle(style), Brightness::light, QColor(0xFF2F80ED)));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(demo);
        window.resize(width, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        int found = 0;
        for (const PlanDonutDemo::Plan &plan : PlanDonutDemo::plans()) {
            ThemeLabel *name = nullptr;
            ThemeLabel *share = nullptr;
            for (ThemeLabel *label : demo->findChildren<ThemeLabel *>()) {
                if (label->text() == plan.name)
                    name = label;
                if (label->text() == PlanDonutDemo::percentText(plan.share))
                    share = label;
            }
            QVERIFY(name && share);
            // A label narrower than its size hint would cut its text; the message gives the needed
            // and the actual width.
            QVERIFY2(share->width() >= share->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 in %2").arg(share->sizeHint().width()).arg(share->width())));
            // Positions are mapped to the demo because a label's own x() counts from its direct
            // parent.
            const int nameLeft = name->mapTo(demo, QPoint(0, 0)).x();
            const int shareRight = share->mapTo(demo, QPoint(share->width(), 0)).x();
            QVERIFY2(shareRight - nameLeft <= PlanDonutDemo::kLegendMaxWidth, qPrintable(QString::number(shareRight - nameLeft)));
            QVERIFY(nameLeft > demo->canvas()->mapTo(demo, QPoint(demo->canvas()->width(), 0)).x());
            // At least 12 pixels must stay free between the name and its share.
            QVERIFY(share->mapTo(demo, QPoint(0, 0)).x() >= nameLeft + name->width() + 12);
            ++found;
        }
        // Without this count the test would pass with an empty list of plans.
        QCOMPARE(found, 3);
    }

    void barsRiseInACascade()
    {
        QCOMPARE(RevenueBarChartDemo::barProgress(0, 0), 0.0);
        QCOMPARE(RevenueBarChartDemo::barProgress(0, 500), 1.0);
        // The first bar is done at 500, the last at 980, so at 500 the last one is still rising.
        QVERIFY(RevenueBarChartDemo::barProgress(6, 500) < 1.0);
        QCOMPARE(RevenueBarChartDemo::barProgress(6, 980), 1.0);
        QVERIFY(RevenueBarChartDemo::barProgress(1, 250) < RevenueBarChartDemo::barProgress(0, 250));
        QCOMPARE(PlanDonutDemo::percentText(0.56), QStringLiteral("56%"));
        // 12.5 rounds up to 13, not to the even 12.
        QCOMPARE(PlanDonutDemo::percentText(0.125), QStringLiteral("13%"));
    }
};

LARK_TEST_MAIN(TestVisualDemos)
#include "tst_visual_demos.moc"
