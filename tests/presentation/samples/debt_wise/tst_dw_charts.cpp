// The loan charts: where a press puts the balance cursor and its bubble, which year a press picks, the
// cursor and year kept for a new result, the keys on a focused plot, and the gauge's ring (the gap at 12
// o'clock, one arc for a zero rate), its one sweep, its label and the fee legend.
#include "dw_harness.h"
#include "support/test_main.h"

#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "toolkit/animation_controller.h"

#include <QAccessible>
#include <QtTest>
#include <cmath>

namespace {

// One fixed start date for the loans built here, so their schedules do not depend on the day the
// tests run.
const QDateTime kStart(QDate(2026, 1, 10), QTime(9, 0));

// Builds an annuity loan through the same entry point for the tests below, which vary the term
// first and the rate or fee when needed. Both rate and fee are percentages: a fee of 2 on the
// default 500,000,000 is 10,000,000, the sum the fee test expects.
LoanResult loan(int years, double ratePct = 9.5, double feePct = 0, double amount = 500'000'000)
{
    return LoanResult::of(LoanInput(amount, ratePct, years, LoanMethod::annuity, 0, feePct, 0, kStart));
}

// The ring of a 176 gauge painted alone, fully swept.
QImage ring(double ratio, const LoanColors &c)
{
    // A new QImage holds undefined pixels, so it is filled with the surface colour before anything
    // is painted; the pixel checks would otherwise read noise outside the ring.
    QImage img(176, 176, QImage::Format_ARGB32_Premultiplied);
    img.fill(c.surface);
    QPainter p(&img);
    // Progress is 1.0, so the arcs have their full length without an animation running. The stroke
    // is 18 wide in a 176 square, which puts its middle at 88 - 9 = 79 from the centre, the radius
    // that onRing samples.
    DwGaugePaint{ratio, 1.0, 18, c.surfaceSunken, c.principal, c.interest}.paint(p, QRectF(0, 0, 176, 176));
    return img;
}

// The pixel on the stroke's middle circle (radius 79) at an angle clockwise from 12 o'clock.
QColor onRing(const QImage &img, double degrees)
{
    // Sine drives x and minus cosine drives y because image rows grow downwards; that makes 0
    // degrees the top and turns clockwise. At 0 degrees the result is x = 88, y = 88 - 79 = 9,
    // half way through the 18 wide stroke.
    const double a = degrees * M_PI / 180;
    return img.pixelColor(int(std::floor(88 + 79 * std::sin(a))), int(std::floor(88 - 79 * std::cos(a))));
}

// Sums the differences of the three colour channels and leaves alpha out: 0 for equal colours, 765
// between black and white. It serves the gap checks, which ask which of two colours a pixel is
// closer to, since a blended edge pixel need not match either one.
int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot named with _data feeds its rows to the slot
// of the same name. Three kinds of test are mixed here: static functions called with plain
// numbers, charts built without a host and sized by hand, and charts inside a LoanHost where real
// layout, focus, painting or animation is needed.
class TstDwCharts : public QObject {
    Q_OBJECT
private slots:
    // With 480 pixels for 240 periods, one period is 2 pixels wide, so x = 240 lands on period
    // 120. Cursor 0 is the start of the loan, before any payment, which makes both 0 and 240 valid
    // results.
    void seekRoundsAndClamps_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("cursor");  // -1: no change
        QTest::newRow("middle") << 240.0 << 480.0 << 120;
        QTest::newRow("left edge") << 0.0 << 480.0 << 0;
        QTest::newRow("past the right edge") << 600.0 << 480.0 << 240;
        QTest::newRow("left of the plot") << -30.0 << 480.0 << 0;
        // The rounding edge: 1.0 / 480 * 240 = 0.5 goes up to 1, while 0.99 gives 0.495 and stays
        // at 0.
        QTest::newRow("half a period rounds up") << 1.0 << 480.0 << 1;
        QTest::newRow("just under half rounds down") << 0.99 << 480.0 << 0;
        // Neither a zero width nor a NaN position can be turned into a period, so the answer is
        // empty rather than a clamped cursor.
        QTest::newRow("no width") << 240.0 << 0.0 << -1;
        QTest::newRow("not a number") << std::nan("") << 480.0 << -1;
    }
    void seekRoundsAndClamps()
    {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(int, cursor);
        // A real cursor is 0 or more, so -1 can safely represent the empty result in the
        // comparison below.
        const std::optional<int> at = DwBalanceChart::seek(x, width, 240);
        QCOMPARE(at.value_or(-1), cursor);
    }

    // The expected left edges follow from a bubble 140 wide, centred on the point and then held
    // inside the plot. In the middle that is 240 - 70 = 170; at year 16 the point is at 384,
    // giving 314; at the right edge 480 - 140 = 340 wins. A plot of 100 cannot hold the bubble,
    // and the left edge then stays at 0.
    void bubbleStaysOverThePlot_data()
    {
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("left");
        QTest::addColumn<bool>("below");  // under the point (a high balance) rather than above it
        QTest::newRow("left edge, full amount: below") << 20 << 0 << 480.0 << 0.0 << true;
        QTest::newRow("right edge, paid off: above") << 20 << 240 << 480.0 << 340.0 << false;
        QTest::newRow("middle, 72 % still owed: below") << 20 << 120 << 480.0 << 170.0 << true;
        QTest::newRow("year 16, low balance: above") << 20 << 192 << 480.0 << 314.0 << false;
        QTest::newRow("plot narrower than the bubble") << 20 << 120 << 100.0 << 0.0 << true;
        QTest::newRow("first month, balance still high") << 20 << 1 << 480.0 << 0.0 << true;
    }
    void bubbleStaysOverThePlot()
    {
        QFETCH(int, years);
        QFETCH(int, cursor);
        QFETCH(double, width);
        QFETCH(double, left);
        QFETCH(bool, below);
        const LoanResult r = loan(years);
        const QSizeF plot(width, 168);
        // The point is taken from the chart itself, so the vertical check is about the bubble's
        // offset from the curve and not about the balance at that period.
        const QPointF point = DwBalanceChart::pointAt(r, cursor, plot);
        const QPointF origin = DwBalanceChart::bubbleOrigin(r, cursor, plot);
        QCOMPARE(origin.x(), left);
        // Below leaves 12 under the point, above starts 52 over it. At the full amount the point
        // is at y = 4, so above would begin at -48, outside the plot; paid off it is at 164, where
        // above gives 112 and a bottom edge of 160.
        QCOMPARE(origin.y(), below ? point.y() + 12 : point.y() - 52);
        QVERIFY(origin.y() >= 0);
        // The bubble is 48 high, and together with the line before this holds it inside the 168
        // high plot for every row of the table.
        QVERIFY(origin.y() + 48 <= 168);
    }

    // The curve uses the full width but keeps 4 free at the top and bottom: in a plot 168 high the
    // full amount sits at y = 4 and a zero balance at 168 - 4 = 164.
    void pointsSpanThePlot()
    {
        const LoanResult r = loan(20);
        const QSizeF plot(480, 168);
        QCOMPARE(DwBalanceChart::pointAt(r, 0, plot), QPointF(0, 4));          // the full amount
        QCOMPARE(DwBalanceChart::pointAt(r, 240, plot), QPointF(480, 164));    // nothing owed
        QCOMPARE(DwBalanceChart::balanceAt(r, 0), 500'000'000.0);
        QCOMPARE(DwBalanceChart::balanceAt(r, 999), 0.0);  // past the end: the last balance
    }

    void readoutNamesYearPeriodAndBalance()
    {
        const LoanResult r = loan(20);
        QCOMPARE(DwBalanceChart::readout(r, 0), std::make_pair(QStringLiteral("Năm 0 · kỳ 0"), QStringLiteral("Còn 500 tr")));
        // Years are periods divided by 12, written with a decimal comma: 30 / 12 = 2,5. A whole
        // number such as 60 / 12 = 5 carries no decimals.
        QCOMPARE(DwBalanceChart::readout(r, 30).first, QStringLiteral("Năm 2,5 · kỳ 30"));
        QCOMPARE(DwBalanceChart::readout(r, 60).first, QStringLiteral("Năm 5 · kỳ 60"));
        // Cursor 60 means the state after the 60th payment, which is index 59 in the zero-based
        // list. Cursor 0 has no entry there, which is why the start is shown from the loan amount.
        QCOMPARE(DwBalanceChart::readout(r, 60).second,
                 QStringLiteral("Còn ") + LoanFormat::compact(r.periods()[59].balance));
    }

    void pressOnThePlotSetsTheCursor()
    {
        LoanHost host(Brightness::light, QSize(540, 420));
        auto *chart = host.add(new DwBalanceChart({.result = loan(20)}));
        QWidget *plot = chart->plot();
        QCOMPARE(plot->height(), 168);
        QCOMPARE(chart->hintText(), QStringLiteral("Kéo để xem"));
        QCOMPARE(chart->axisLabels(), (QStringList{"Năm 0", "Năm 10", "Năm 20"}));
        // Until the first press the cursor is empty, not 0, and the hint text is shown in that
        // state.
        QVERIFY(!chart->cursor());

        QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(plot->width() / 2, 80));
        // The laid-out width depends on the host, so the expected period comes from seek with the
        // same pixel instead of a fixed number.
        QCOMPARE(chart->cursor(), DwBalanceChart::seek(plot->width() / 2, plot->width(), 240));
        QVERIFY(chart->hintText().isEmpty());
        // Dragging past the right edge clamps to the last period.
        QMouseEvent move(QEvent::MouseMove, QPointF(plot->width() + 40, 80), plot->mapToGlobal(QPointF(plot->width() + 40, 80)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // A drag in Qt's terms: no button caused this event, but the left one is among those held.
        // sendEvent delivers it at once, so the cursor can be checked on the next line.
        QCoreApplication::sendEvent(plot, &move);
        QCOMPARE(*chart->cursor(), 240);
        QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(plot->width() - 1, 80));
        QCOMPARE(*chart->cursor(), 240);  // nothing clears it
        // Assistive technology gets both parts of the readout joined by a comma, and the text has
        // followed the drag to the last period.
        QCOMPARE(plot->accessibleDescription(), QStringLiteral("Năm 20 · kỳ 240, Còn 0"));
    }

    void cursorPaintsDotAndBubble()
    {
        LoanHost host(Brightness::dark, QSize(540, 420));
        auto *chart = host.add(new DwBalanceChart({.result = loan(20)}));
        QWidget *plot = chart->plot();
        const LoanColors c = dw(chart);
        // seekTo takes a pixel position on the plot, not a period, so a quarter of the width lands
        // about five years into the twenty.
        chart->seekTo(plot->width() / 4.0);
        QCoreApplication::processEvents();
        const LoanResult r = *chart->config().result;
        const QPointF at = DwBalanceChart::pointAt(r, *chart->cursor(), plot->size());
        QVERIFY(near(pixelOf(host, plot, at.toPoint()), c.primary, 8));  // the inner dot
        // The bubble, wherever it sits, is filled with ink.
        const QPointF bubble = DwBalanceChart::bubbleOrigin(r, *chart->cursor(), plot->size());
        // The sample lies 3 inside the bubble's left edge and half way down its height of 48, away
        // from the rounded corners and the text.
        QVERIFY(near(pixelOf(host, plot, (bubble + QPointF(3, 24)).toPoint()), c.ink, 4));
    }

    // These charts have no host and are resized by hand to a width of 0. The empty answer from
    // seek and pick must leave the state as it was: no cursor on the curve, and year 6, the
    // starting choice for a 20 year loan, on the bars.
    void seekWithoutWidthChangesNothing()
    {
        DwBalanceChart chart({.result = loan(20)});
        chart.plot()->resize(0, 168);
        chart.seekTo(100);
        QVERIFY(!chart.cursor());
        DwPaymentBars bars({.result = loan(20)});
        bars.plot()->resize(0, 140);
        bars.pickAt(100);
        QCOMPARE(bars.selectedYear(), 6);
    }

    void arrowsMoveTheFocusedCursor()
    {
        LoanHost host(Brightness::light, QSize(540, 420));
        // One year gives 12 periods, few enough for the twenty presses below to run past the end:
        // from 1 they would reach 21, and the cursor stops at 12.
        auto *chart = host.add(new DwBalanceChart({.result = loan(1)}));
        chart->plot()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chart->plot(), Qt::Key_Right);
        QCOMPARE(*chart->cursor(), 0);  // the first key puts it on the start
        QTest::keyClick(chart->plot(), Qt::Key_Right);
        QTest::keyClick(chart->plot(), Qt::Key_Right);
        QCOMPARE(*chart->cursor(), 2);
        QTest::keyClick(chart->plot(), Qt::Key_Left);
        QCOMPARE(*chart->cursor(), 1);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(chart->plot(), Qt::Key_Right);
        QCOMPARE(*chart->cursor(), 12);

        auto *bars = host.add(new DwPaymentBars({.result = loan(20)}));
        bars->plot()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bars->plot(), Qt::Key_Left);
        // The bars begin with a picked year, so unlike the curve the first key already moves: from
        // 6 to 5, then two steps right to 7.
        QCOMPARE(bars->selectedYear(), 5);
        QTest::keyClick(bars->plot(), Qt::Key_Right);
        QTest::keyClick(bars->plot(), Qt::Key_Right);
        QCOMPARE(bars->selectedYear(), 7);
    }

    void newResultKeepsCursorAndYear()
    {
        DwBalanceChart chart({.result = loan(20)});
        chart.plot()->resize(480, 168);
        chart.seekTo(400);
        // 400 / 480 * 240 = 200, a period that exists in the 20 year loan but not in the 5 year
        // one that follows.
        QCOMPARE(*chart.cursor(), 200);
        chart.setConfig({.result = loan(5)});
        QCOMPARE(*chart.cursor(), 60);  // clamped to the shorter loan
        QCOMPARE(chart.axisLabels(), (QStringList{"Năm 0", "Năm 3", "Năm 5"}));  // 2.5 rounds up
        chart.setConfig({.result = loan(25)});
        // The chosen period is remembered apart from its clamped form. With 300 periods available
        // again the cursor returns to 200; had the clamp to 60 overwritten the choice, it would
        // stay at 60.
        QCOMPARE(*chart.cursor(), 200);

        DwPaymentBars bars({.result = loan(20)});
        bars.plot()->resize(400, 140);
        // Twenty slots of 20 pixels each: 390 falls into the last one, which starts at 380.
        bars.pickAt(390);
        QCOMPARE(bars.selectedYear(), 20);
        bars.setConfig({.result = loan(3)});
        QCOMPARE(bars.selectedYear(), 3);
        bars.setConfig({.result = loan(25)});
        // The same rule as for the cursor: year 20 is shown as 3 while the loan has three years
        // and comes back once the term is long enough.
        QCOMPARE(bars.selectedYear(), 20);
    }

    // The starting year is the sixth, or the last one when the loan is shorter than that, so it is
    // never a year the loan lacks.
    void firstYear_data()
    {
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("first");
        QTest::newRow("20 years: the sixth") << 20 << 6;
        QTest::newRow("6 years: the sixth") << 6 << 6;
        QTest::newRow("3 years: the last") << 3 << 3;
        QTest::newRow("1 year") << 1 << 1;
    }
    void firstYear()
    {
        QFETCH(int, years);
        QFETCH(int, first);
        DwPaymentBars bars({.result = loan(years)});
        QCOMPARE(bars.selectedYear(), first);
        QVERIFY(bars.summaryText().startsWith(QStringLiteral("Năm %1 · gốc ").arg(first)));
    }

    // A pick finds the slot that contains x instead of rounding to the nearest as seek does. At
    // 400 wide for 20 years a slot is 20 pixels: x = 5 is year 1 and x = 20 already year 2. The
    // right edge would be year 21 and is clamped to 20.
    void pick_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("year");  // -1: no change
        QTest::newRow("first slot") << 5.0 << 400.0 << 1;
        QTest::newRow("left of the plot") << -10.0 << 400.0 << 1;
        QTest::newRow("second slot starts") << 20.0 << 400.0 << 2;
        QTest::newRow("right edge") << 400.0 << 400.0 << 20;
        QTest::newRow("beyond the right edge") << 900.0 << 400.0 << 20;
        QTest::newRow("no width") << 20.0 << 0.0 << -1;
    }
    void pick()
    {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(int, year);
        QCOMPARE(DwPaymentBars::pick(x, width, 20).value_or(-1), year);
    }

    void barsSummaryAndLegendsFollowThePick()
    {
        LoanHost host(Brightness::light, QSize(540, 460));
        const LoanResult r = loan(20);
        auto *bars = host.add(new DwPaymentBars({.result = r}));
        // x = 2 is well inside the first slot, and the height of the press does not matter for the
        // year expected here.
        QTest::mousePress(bars->plot(), Qt::LeftButton, {}, QPoint(2, 70));
        QCOMPARE(bars->selectedYear(), 1);
        const LoanYear &y = r.years()[0];
        QCOMPARE(bars->summaryText(), QStringLiteral("Năm 1 · gốc ") + LoanFormat::compact(y.principal)
                                          + QStringLiteral(" · lãi ") + LoanFormat::compact(y.interest));
        QCOMPARE(bars->legends()[0]->config().labelText, QStringLiteral("Gốc"));
        QCOMPARE(bars->legends()[0]->config().valueText, LoanFormat::compact(y.principal));
        QCOMPARE(bars->legends()[1]->config().valueText, LoanFormat::compact(y.interest));
        QCOMPARE(bars->plot()->accessibleDescription(), bars->summaryText());
        // The picked year's backdrop sits behind the first bar, in surfaceSunken.
        QCoreApplication::processEvents();
        // Kept as a real number: rounding the slot width first would shift the later sample by
        // several times the error.
        const qreal slot = bars->plot()->width() / 20.0;
        QVERIFY(near(pixelOf(host, bars->plot(), QPoint(int(slot / 2), 3)), dw(bars).surfaceSunken, 4));
        // 3.5 slots is the middle of the fourth year, which is not picked, so the plain surface
        // shows there. Both samples are taken 3 from the top, above the bars.
        QVERIFY(near(pixelOf(host, bars->plot(), QPoint(int(slot * 3.5), 3)), dw(bars).surface, 4));
    }

    void zeroRateRingIsOnePrincipalArcWithTheGapAtTwelve()
    {
        const LoanColors c = LoanColors::light();
        const QImage img = ring(0, c);
        const QColor gap = onRing(img, 0);
        // The gap is narrow and its edges are blended, so the check asks for the closer colour
        // instead of an exact match.
        QVERIFY2(distance(gap, c.surfaceSunken) < distance(gap, c.principal), qPrintable(gap.name()));
        // Angles on both sides of the gap and around the ring show one unbroken arc; a second gap
        // or a shorter arc would show up at one of them.
        for (double a : {20.0, 90.0, 180.0, 270.0, 340.0})
            QVERIFY2(near(onRing(img, a), c.principal, 6), qPrintable(QString::number(a)));
        // The whole image is searched because an interest arc of zero length could still leave a
        // dot through its line caps.
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                QVERIFY(!near(img.pixelColor(x, y), c.interest, 30));
    }

    void ringSplitsInterestThenPrincipalClockwise()
    {
        const LoanColors c = LoanColors::dark();
        // At 0.25 the interest arc covers 0 to 90 degrees and principal the rest, so 45 lies in
        // the middle of the first and 135 and 315 lie well inside the second.
        const QImage img = ring(0.25, c);
        QVERIFY(near(onRing(img, 45), c.interest, 6));    // the interest quarter from 12 o'clock
        QVERIFY(near(onRing(img, 135), c.principal, 6));
        QVERIFY(near(onRing(img, 315), c.principal, 6));
        const QColor between = onRing(img, 90);  // the gap between the two arcs
        QVERIFY(distance(between, c.surfaceSunken) < distance(between, c.interest));
        QVERIFY(distance(between, c.surfaceSunken) < distance(between, c.principal));
    }

    void gaugeSweepsOnceAndLabelsItsShare()
    {
        LoanHost host(Brightness::light, QSize(300, 300));
        auto *gauge = new DwGauge({.principalAmount = 450, .interestAmount = 550});
        // Before the gauge is shown the drawn share and the centre text start from zero, while the
        // accessible name already gives the final share, 550 / (450 + 550) = 55%. A screen reader
        // is not made to wait for the sweep.
        QCOMPARE(gauge->progress(), 0.0);
        QCOMPARE(gauge->centreText(), QStringLiteral("0%"));
        QCOMPARE(gauge->accessibleName(), QStringLiteral("Lãi chiếm 55% tổng phải trả"));
        host.add(gauge);
        QCOMPARE(gauge->sweep()->status(), AnimationStatus::Forward);
        QCOMPARE(gauge->sweep()->duration(), std::chrono::milliseconds(700));
        // Runs the event loop until the animation ends; a plain comparison here would still see it
        // going forward.
        QTRY_COMPARE(gauge->sweep()->status(), AnimationStatus::Completed);
        QCOMPARE(gauge->centreText(), QStringLiteral("55%"));
        // A new share repaints at once; the sweep does not run again.
        gauge->setConfig({.principalAmount = 1, .interestAmount = 0});
        // The centre text alone could not tell the cases apart, since a restarted sweep would also
        // begin at 0%. The status shows that the new share of 0 / 1 is drawn with the sweep
        // already finished.
        QCOMPARE(gauge->sweep()->status(), AnimationStatus::Completed);
        QCOMPARE(gauge->centreText(), QStringLiteral("0%"));
        // A second show must not count as a first appearance, or the ring would sweep again
        // whenever its page came back.
        gauge->hide();
        gauge->show();
        QCOMPARE(gauge->sweep()->status(), AnimationStatus::Completed);
    }

    // The share is interest over the sum of both, as in 1 / (3 + 1) = 0.25. A sum of zero and an
    // infinite one both give 0, so the painter gets a finite number.
    void gaugeRatio_data()
    {
        QTest::addColumn<double>("principal");
        QTest::addColumn<double>("interest");
        QTest::addColumn<double>("ratio");
        QTest::newRow("nothing owed") << 0.0 << 0.0 << 0.0;
        QTest::newRow("interest only") << 0.0 << 5.0 << 1.0;
        QTest::newRow("a quarter") << 3.0 << 1.0 << 0.25;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0 << 0.0;
    }
    void gaugeRatio()
    {
        QFETCH(double, principal);
        QFETCH(double, interest);
        QFETCH(double, ratio);
        QCOMPARE(DwGauge::ratioOf(principal, interest), ratio);
    }

    void feeAddsALegendAndEnlargesTheInterestArc()
    {
        DwGaugeCard plain({.result = loan(20)});
        DwGaugeCard withFee({.result = loan(20, 9.5, 2)});
        QCOMPARE(plain.legends().size(), 2);
        QCOMPARE(withFee.legends().size(), 3);
        DwLegend *fee = withFee.legends()[2];
        QCOMPARE(fee->config().labelText, QStringLiteral("Phí & bảo hiểm"));
        QCOMPARE(fee->config().valueText, QStringLiteral("10.000.000 ₫"));
        // The legend stores a pointer to a member of LoanColors, not a colour, so it can be looked
        // up in whichever theme is current. The fee shares the interest member because it is part
        // of the same arc.
        QVERIFY(fee->config().color == &LoanColors::interest);
        // The interest legend stays at the interest alone; the fee enters the arc but has its own
        // line of text.
        QCOMPARE(withFee.legends()[1]->config().valueText, plain.legends()[1]->config().valueText);
        QVERIFY(withFee.gauge()->ratio() > plain.gauge()->ratio());
        // The arc holds the plain loan's interest plus 2% of 500,000,000, which also shows that
        // the fee leaves the interest itself unchanged.
        QCOMPARE(withFee.gauge()->config().interestAmount, loan(20).totalInterest() + 10'000'000);

        DwGaugeCard zero({.result = loan(20, 0)});
        QCOMPARE(zero.gauge()->ratio(), 0.0);
        QCOMPARE(zero.gauge()->accessibleName(), QStringLiteral("Lãi chiếm 0% tổng phải trả"));
    }

    void gaugeCardWrapsUnderNarrowWidths()
    {
        LoanHost host(Brightness::light, QSize(620, 700));
        auto *card = host.add(new DwGaugeCard({.result = loan(20, 9.5, 1)}));
        QCoreApplication::processEvents();
        // Gauge and legends are both mapped into the card's coordinates, because positions
        // relative to different parents cannot be compared.
        const QRect g(card->gauge()->mapTo(card, QPoint()), card->gauge()->size());
        QWidget *legends = card->legends()[0]->parentWidget();
        const QRect l(legends->mapTo(card, QPoint()), legends->size());
        QCOMPARE(g.center().y(), l.center().y());  // side by side, on one centre line
        QVERIFY(l.left() >= g.right() + 20);
        host.resize(300, 700);
        QCoreApplication::processEvents();
        const QRect g2(card->gauge()->mapTo(card, QPoint()), card->gauge()->size());
        const QRect l2(legends->mapTo(card, QPoint()), legends->size());
        // The same 20 that separates them sideways now separates them vertically. QRect's bottom()
        // is the last row inside the rectangle, as right() is the last column.
        QVERIFY(l2.top() >= g2.bottom() + 20);  // the legends under the gauge
        // Integer halving of an odd or even width can differ by one pixel, hence the tolerance.
        QVERIFY(std::abs(g2.center().x() - card->width() / 2) <= 1);
    }
};

// The class is declared in a .cpp file, so the moc code for its Q_OBJECT is included by hand
// below; without it the test would not link.
LARK_TEST_MAIN(TstDwCharts)
#include "tst_dw_charts.moc"
