// The charts: the smoothed curve's shape, the line card's texts and draw-in (to its final line, again on a new tab, not on the same
// one), the comparison chart's end marker, and the particle sphere spinning only while shown.
#include "support/test_main.h"
#include "design_harness.h"

#include "core/design/chart_drawing.h"
#include "core/design/lark_comparison_chart.h"
#include "core/design/lark_line_chart_card.h"
#include "core/design/lark_particle_sphere.h"
#include "core/design/lark_theme_x.h"

#include <QAccessible>
#include <QtTest>

namespace {

// Checks the charts in two ways: by calling their geometry and text functions directly, and by
// showing them in a themed host and reading back painted pixels. For the pixel tests a point on
// the curve is worked out from the same plot points and smoothing the card uses, then compared
// with the theme's ink colour before and after the draw-in. Showing a widget starts its animation,
// so tests that need a finished picture either wait for the end or call finishDrawIn() before
// adding the card to the host. Positions are read only after the widget has been added, when the
// layout has given it its size.
const QStringList kMonths{"Jan", "Feb", "Mar", "Apr"};

// The tests depend on the order and the values: index 0 is the series selected at the start and
// ends at 84, index 2 is Volume and ends at 3050.
QList<LarkChartSeries> benchPress()
{
    return {{"1RM", {72, 74, 73.5, 77.5, 80, 81, 84}, "kg"},
            {"Max weight", {65, 67.5, 70, 70, 72.5, 75, 77.5}, "kg"},
            {"Volume", {2100, 2350, 2300, 2600, 2800, 2750, 3050}, "kg"},
            {"Reps", {24, 26, 25, 28, 30, 31, 33}, ""}};
}

// Halfway along the smoothed stretch into the last point (in card coordinates).
QPoint lastStretchMiddle(const LarkLineChartCard *card, const QList<double> &values)
{
    // plotPoints() works from the size of the plot alone, so its points start at 0,0 and need the
    // plot's top left added to become card coordinates.
    const QRect box = card->chartRect();
    const QPainterPath path = ChartDrawing::smooth(LarkLineChartCard::plotPoints(QSizeF(box.size()), values));
    const qsizetype e = path.elementCount();
    // The last four elements are the start, the two handles and the end of the final cubic. For 7
    // values the path has 19 elements, so these are 15 to 18. At least two values are needed for
    // them to exist.
    const QPointF p0 = path.elementAt(e - 4), p1 = path.elementAt(e - 3), p2 = path.elementAt(e - 2),
                  p3 = path.elementAt(e - 1);
    // A cubic at t = 0.5 weighs its four points 1/8, 3/8, 3/8 and 1/8.
    const QPointF mid = (p0 + 3 * p1 + 3 * p2 + p3) / 8 + QPointF(box.topLeft());
    // Rounding down gives the pixel that contains the point; rounding to nearest could pick the
    // neighbour and miss a thin line.
    return QPoint(int(std::floor(mid.x())), int(std::floor(mid.y())));
}

// The point at t along the cubic stretch that starts at element i of the path.
QPointF onStretch(const QPainterPath &path, int i, qreal t)
{
    // Element i must be the end of the previous stretch or the opening move, so i is a multiple of
    // 3 in a smoothed path. At t = 0 the result is a, at t = 1 it is d.
    const QPointF a = path.elementAt(i), b = path.elementAt(i + 1), c = path.elementAt(i + 2), d = path.elementAt(i + 3);
    const qreal u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// Grabs the card afresh on each call, so the answer reflects the draw-in at that moment. The
// tolerance of 40 per channel lets a partly covered, anti-aliased pixel still count as ink.
bool lineIsDrawnAt(LarkLineChartCard *card, QPoint p)
{
    return near(pixelAt(card, p), lark(card).ink, 40);
}

}  // namespace

class TstCharts : public QObject {
    Q_OBJECT
private slots:
    void formatsNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Whole numbers lose their decimal part entirely, so the text is 84 and not 84.0.
        QTest::newRow("whole") << 84.0 << "84";
        QTest::newRow("one decimal") << 73.5 << "73.5";
        QTest::newRow("rounded to one") << 81.1333 << "81.1";
        // The axis top of 2100..3050: 3050 + 950 x 0.2 + 1, a hair off whole in floating point.
        QTest::newRow("axis sum") << 3050 + 950 * 0.2 + 1 << "3241";
        // The same rule for values from 72 to 84 gives the top 84 + 12 x 0.2 + 1 = 87.4. Two
        // thirds of the 18.8 span lower is 74.8667, which rounds to 74.9.
        QTest::newRow("axis third") << (87.4 - 2 * 18.8 / 3) << "74.9";
    }
    void formatsNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ChartDrawing::formatValue(value), text);
    }

    void smoothCurveFollowsThePoints_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QList<QPointF> rising;
        // The insight chart's plan curve: 25 samples of a steep-then-easing rise (y grows downwards).
        for (int j = 0; j <= 24; ++j)
            rising << QPointF(j * 14.0, 150 - (0.08 + 0.82 * std::pow(j / 24.0, 0.8)) * 140);
        QTest::newRow("rising samples") << rising;
        // Holds both kinds of inner point: at x = 50 the height turns from falling to growing,
        // while at x = 150 it keeps going the same way.
        QTest::newRow("ups and downs") << QList<QPointF>{{0, 80}, {50, 70}, {100, 72}, {150, 40}, {200, 30}, {250, 31}, {300, 10}};
        QTest::newRow("flat stretch") << QList<QPointF>{{0, 50}, {40, 40}, {80, 40}, {120, 20}};
        // The smallest curve, a single stretch; it has no inner point, so the loop over handles is
        // skipped.
        QTest::newRow("two points") << QList<QPointF>{{0, 10}, {90, 60}};
    }
    void smoothCurveFollowsThePoints()
    {
        QFETCH(QList<QPointF>, points);
        const QPainterPath path = ChartDrawing::smooth(points);
        // One opening move plus three elements for each cubic: 7 points give 1 + 3 x 6 = 19.
        QCOMPARE(path.elementCount(), 1 + 3 * (points.size() - 1));
        for (qsizetype i = 1; i < points.size(); ++i) {
            const int at = int(3 * (i - 1));
            // The curve has to pass through the data points themselves, not just near them.
            QCOMPARE(QPointF(path.elementAt(at)), points[i - 1]);
            QCOMPARE(QPointF(path.elementAt(at + 3)), points[i]);
            // Each stretch stays between its ends' heights and runs one way in x and y: no overshoot, no
            // S-bend back past a point.
            const qreal lo = std::min(points[i - 1].y(), points[i].y()), hi = std::max(points[i - 1].y(), points[i].y());
            QPointF previous = points[i - 1];
            for (int k = 1; k <= 20; ++k) {
                // Samples the stretch at 20 steps, ending exactly on its end point at k = 20.
                const QPointF q = onStretch(path, at, k / 20.0);
                QVERIFY(q.y() >= lo - 1e-6 && q.y() <= hi + 1e-6);
                QVERIFY(q.x() >= previous.x());
                previous = q;
            }
        }
        // Through a point between a rise and a rise the curve keeps rising (it has no step there), and it
        // turns without a kink: the handles on both sides lie on one line through the point.
        for (qsizetype i = 1; i + 1 < points.size(); ++i) {
            // Point i sits at element 3i, with the incoming handle just before it and the outgoing
            // one just after: for i = 1 these are elements 2, 3 and 4.
            const QPointF in = path.elementAt(int(3 * i - 1)), through = points[i], out = path.elementAt(int(3 * i + 1));
            // The cross product of the two handle directions is zero when they lie on one line.
            const qreal cross = (through.x() - in.x()) * (out.y() - through.y()) - (through.y() - in.y()) * (out.x() - through.x());
            QVERIFY(std::abs(cross) < 1e-6);
            // A positive product means both neighbours continue in the same direction, so the
            // handle must slope. A turn or a flat side gives zero or less, and the handle must be
            // level. In the flat stretch row at x = 40 the steps are -10 and 0, so the product is
            // 0.
            const qreal before = points[i].y() - points[i - 1].y(), after = points[i + 1].y() - points[i].y();
            if (before * after > 0)
                QVERIFY(std::abs(out.y() - through.y()) > 1e-3);
            else
                QCOMPARE(out.y(), through.y());
        }
    }

    void firstDotShowsWhole()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 420));
        auto *card = new LarkLineChartCard({"Bench press", benchPress(), kMonths});
        // Called before the card is shown, so the pixels below can be read without waiting for an
        // animation.
        card->finishDrawIn();
        host.add(card);
        const QRect box = card->chartRect();
        const QPointF first = LarkLineChartCard::plotPoints(QSizeF(box.size()), benchPress()[0].values).first();
        // The dot's ring (radius 3.5) is painted on its left side as on its right.
        const QPoint left = box.topLeft() + QPoint(int(std::floor(first.x() - 2.75)), int(std::floor(first.y())));
        const QPoint right = box.topLeft() + QPoint(int(std::floor(first.x() + 2.75)), int(std::floor(first.y())));
        // The first point must lie far enough inside the plot for the ring's left side to fit; a
        // point right on the edge would put this pixel outside.
        QVERIFY(box.contains(left));
        QVERIFY(near(pixelAt(card, left), lark(card).ink, 60));
        QVERIFY(near(pixelAt(card, right), lark(card).ink, 60));
    }

    void cardShowsChangeAndLatestValue_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("value");
        // The change runs from the first value to the last: (84 - 72) / 72 = 16.67 %. Values in
        // between play no part.
        QTest::newRow("rising") << QList<double>{72, 74, 73.5, 77.5, 80, 81, 84} << "kg" << "▲16.67 %" << "84 kg";
        // (76 - 80) / 80 is -5 %; the arrow carries the sign, so the number is printed without a
        // minus.
        QTest::newRow("falling") << QList<double>{80, 79.5, 76} << "kg" << "▼5.00 %" << "76 kg";
        QTest::newRow("no unit") << QList<double>{24, 33} << "" << "▲37.50 %" << "33";
        // A single value is both first and last, so the change is zero, and zero gets the upward
        // arrow.
        QTest::newRow("one value") << QList<double>{61} << "bpm" << "▲0.00 %" << "61 bpm";
        // A change relative to zero is undefined, so the card shows 0.00 % instead of dividing by
        // it.
        QTest::newRow("first is zero") << QList<double>{0, 12.5} << "" << "▲0.00 %" << "12.5";
    }
    void cardShowsChangeAndLatestValue()
    {
        QFETCH(QList<double>, values);
        QFETCH(QString, unit);
        QFETCH(QString, change);
        QFETCH(QString, value);
        // The texts are available without a host or a window, so this card is never shown.
        LarkLineChartCard card({"Bench press", {{"Series", values, unit}}, kMonths});
        QCOMPARE(card.changeText(), change);
        QCOMPARE(card.valueText(), value);
    }

    void drawsInToTheFinishedLine()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 420));
        auto *card = host.add(new LarkLineChartCard({"Bench press", benchPress(), kMonths}));
        // The final stretch is the useful place to look, because a draw-in that has just begun has
        // not reached it.
        const QPoint onLine = lastStretchMiddle(card, benchPress()[0].values);
        // This and the next check must come right after the card is added, while the animation is
        // still under way.
        QVERIFY(card->isDrawing());
        QVERIFY(!lineIsDrawnAt(card, onLine));
        QTRY_VERIFY_WITH_TIMEOUT(!card->isDrawing(), 3000);
        QCOMPARE(card->progress(), 1.0);
        QVERIFY(lineIsDrawnAt(card, onLine));
    }

    void newTabDrawsInAgain_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("click") << 0;
        QTest::newRow("space") << 1;
        QTest::newRow("enter") << 2;
    }
    void newTabDrawsInAgain()
    {
        QFETCH(int, how);
        DesignHost host(adaptiveTheme(Brightness::dark, 0xFFFF7A4D), QSize(420, 420));
        auto *card = host.add(new LarkLineChartCard({"Bench press", benchPress(), kMonths}));
        // The first draw-in has to be over, or the isDrawing() check after the tab change would
        // pass without a new one.
        QTRY_VERIFY_WITH_TIMEOUT(!card->isDrawing(), 3000);

        // Tabs follow the order of the series, so index 2 is Volume; the name check guards against
        // a changed order.
        QWidget *volume = card->tabViews().at(2);
        QCOMPARE(volume->accessibleName(), QString("Volume"));
        if (how == 0) {
            QTest::mouseClick(volume, Qt::LeftButton);
        } else {
            volume->setFocus(Qt::TabFocusReason);
            QTest::keyClick(volume, how == 1 ? Qt::Key_Space : Qt::Key_Return);
        }
        QCOMPARE(card->selected(), 2);
        QCOMPARE(card->valueText(), QString("3050 kg"));
        // The point is worked out again because Volume has its own curve shape.
        const QPoint onLine = lastStretchMiddle(card, benchPress()[2].values);
        QVERIFY(card->isDrawing());
        QVERIFY(!lineIsDrawnAt(card, onLine));
        QTRY_VERIFY_WITH_TIMEOUT(!card->isDrawing(), 3000);
        QVERIFY(lineIsDrawnAt(card, onLine));
        // Screen readers must hear of the change too: the new tab is marked selected and the old
        // one no longer is.
        QVERIFY(QAccessible::queryAccessibleInterface(volume)->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(card->tabViews().at(0))->state().selected);
    }

    void sameTabOrNewConfigKeepsTheDrawnLine()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 420));
        auto *card = host.add(new LarkLineChartCard({"Bench press", benchPress(), kMonths}));
        QTRY_VERIFY_WITH_TIMEOUT(!card->isDrawing(), 3000);
        // Tab 0 is already selected, so the click must leave progress at 1.0 and not restart the
        // line.
        QTest::mouseClick(card->tabViews().at(0), Qt::LeftButton);
        QVERIFY(!card->isDrawing());
        QCOMPARE(card->progress(), 1.0);
        QList<LarkChartSeries> more = benchPress();
        // The new value goes to the selected series, so the value text has to move from 84 to 86
        // while the line stays fully drawn.
        more[0].values << 86;
        card->setConfig({"Bench press", more, kMonths});
        QVERIFY(!card->isDrawing());
        QCOMPARE(card->valueText(), QString("86 kg"));
    }

    void hiddenCardPausesItsDrawIn()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 420));
        auto *card = host.add(new LarkLineChartCard({"Bench press", benchPress(), kMonths}));
        // Hidden straight after being added, while the draw-in is still running, so there is
        // something to pause.
        card->hide();
        QVERIFY(!card->isDrawing());
        const double paused = card->progress();
        QTest::qWait(100);
        // Exact equality after 100 ms shows that progress stands still while hidden and does not
        // merely slow down.
        QCOMPARE(card->progress(), paused);
        card->show();
        QVERIFY(card->isDrawing());
        QTRY_COMPARE_WITH_TIMEOUT(card->progress(), 1.0, 3000);
    }

    void comparisonShowsItsEndMarkerOnlyWhenDrawn()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 360));
        auto *chart = host.add(new LarkComparisonChart(
            {"With your plan", "Training without one", {"Week 1", "Week 4", "Week 8", "Week 12"}, "+32%"}));
        const QRect box = chart->chartRect();
        // On the end ring: 5 points left of the last point of the solid curve.
        const qreal h = box.height() - 30, b = box.height() - 22;
        // The curve ends at the right edge of the plot, at 0.9 of the height h above the base line
        // b. For a box 200 high, h is 170 and b is 178, so the end lies at 178 - 153 = 25.
        const QPoint ring = box.topLeft() + QPoint(box.width() - 5, int(std::floor(b - 0.9 * h)));
        QVERIFY(chart->isDrawing());
        QVERIFY(!near(pixelAt(chart, ring), lark(chart).ink, 40));
        QTRY_VERIFY_WITH_TIMEOUT(!chart->isDrawing(), 3000);
        QVERIFY(near(pixelAt(chart, ring), lark(chart).ink, 40));
        // The marker is whole: its outer half, right of the plot's edge, is painted too.
        const QPoint outer = box.topLeft() + QPoint(box.width() + 5, int(std::floor(b - 0.9 * h)));
        // This pixel lies outside chartRect(), so the marker would look cut in half if painting
        // were clipped to that area.
        QVERIFY(near(pixelAt(chart, outer), lark(chart).ink, 40));
    }

    void finishDrawInShowsTheEndAtOnce()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 420));
        auto *card = new LarkLineChartCard({"Bench press", benchPress(), kMonths});
        card->finishDrawIn();
        host.add(card);
        // Showing the card must not start the draw-in again once it has been finished by hand.
        QVERIFY(!card->isDrawing());
        QVERIFY(lineIsDrawnAt(card, lastStretchMiddle(card, benchPress()[0].values)));
    }

    void sphereSpinsOnlyWhileShown()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(260, 260));
        auto *sphere = new LarkParticleSphere({200, 420});
        // Creating the sphere is not enough to start it; it begins to spin when the host shows it.
        QVERIFY(!sphere->isSpinning());
        host.add(sphere);
        QCOMPARE(sphere->size(), QSize(200, 200));
        QVERIFY(sphere->isSpinning());
        const double start = sphere->angle();
        QTRY_VERIFY(sphere->angle() > start);
        // One turn takes 12 s: after about 0.2 s it has turned by about 2 pi / 60.
        QVERIFY(sphere->angle() < 2 * M_PI / 10);

        sphere->hide();
        QVERIFY(!sphere->isSpinning());
        const double stopped = sphere->angle();
        QTest::qWait(100);
        QCOMPARE(sphere->angle(), stopped);
        sphere->show();
        QVERIFY(sphere->isSpinning());
        // The angle must grow beyond where it stopped, so the spin goes on from there instead of
        // starting again at zero.
        QTRY_VERIFY(sphere->angle() > stopped);
    }

    void sphereDrawsInkPoints()
    {
        DesignHost host(adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(260, 260));
        auto *sphere = host.add(new LarkParticleSphere({200, 420}));
        const QImage img = sphere->grab().toImage();
        // The corner lies outside the sphere's radius (0.92 of half the side): what lies under it.
        const QColor ground = img.pixelColor(1, 1);
        // Counts sampled pixels that differ from the ground by more than 8 in some channel. Every
        // second pixel in both directions is read, a quarter of the image.
        int inked = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                inked += near(img.pixelColor(x, y), ground, 8) ? 0 : 1;
        QVERIFY(inked > 200);
        // The brightest (front) points are near ink.
        bool front = false;
        // Both loops stop at the first match, since one pixel close to ink is enough.
        for (int y = 0; y < img.height() && !front; ++y)
            for (int x = 0; x < img.width() && !front; ++x)
                front = near(img.pixelColor(x, y), lark(sphere).ink, 60);
        QVERIFY(front);
    }
};

// Widgets need a QApplication before the first one is created, so these tests cannot run under a
// main without a GUI.
LARK_TEST_MAIN(TstCharts)
#include "tst_charts.moc"
