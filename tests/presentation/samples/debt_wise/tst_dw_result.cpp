// The result views: split-bar weights and segments, the hero's overline and stats by loan, its figure
// standing at its target first and then running to a new one, and the schedule row's states.
#include "dw_harness.h"
#include "support/test_main.h"

#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "toolkit/animation_controller.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// The start date is fixed, so due and end dates do not depend on the day of the run. `amount`
// comes last: a test that changes it also passes the grace months and the fee, usually as zeros.
LoanResult resultOf(LoanMethod method, int graceMonths = 0, double feePct = 0, double amount = 500'000'000)
{
    return LoanResult::of(LoanInput(amount, 9.5, 20, method, graceMonths, feePct, 0,
                                    QDateTime(QDate(2026, 1, 10), QTime(9, 0))));
}

// Keeps the labels in the order of the stats, so comparing the list checks which stats are there
// and how they are arranged.
QStringList labels(const DwResultHero &hero)
{
    QStringList out;
    for (const auto &[label, value] : hero.stats())
        out << label;
    return out;
}

}  // namespace

class TstDwResult : public QObject {
    Q_OBJECT
private slots:
    // A null QRectF can stand for "no segment" because each expected segment has a real width and
    // height.
    void splitBarSegments_data()
    {
        QTest::addColumn<double>("principal");
        QTest::addColumn<double>("interest");
        QTest::addColumn<QRectF>("principalRect");  // null: no segment
        QTest::addColumn<QRectF>("interestRect");
        // 202 leaves 200 for the two segments once the 2-px gap is taken out, so the expected
        // widths are whole numbers.
        const qreal w = 202;
        QTest::newRow("interest only, no gap") << 0.0 << 500.0 << QRectF() << QRectF(0, 0, w, 6);
        QTest::newRow("principal only") << 500.0 << 0.0 << QRectF(0, 0, w, 6) << QRectF();
        // Of the 200 left, 300 to 100 gives 150 and 50. Interest starts at 152, after the gap. A
        // lone segment has no gap and takes all 202.
        QTest::newRow("both, 2-px gap") << 300.0 << 100.0 << QRectF(0, 0, 150, 6) << QRectF(152, 0, 50, 6);
        QTest::newRow("10^15 twice: halves") << 1e15 << 1e15 << QRectF(0, 0, 100, 6) << QRectF(102, 0, 100, 6);
        QTest::newRow("negative principal") << -5.0 << 500.0 << QRectF() << QRectF(0, 0, w, 6);
        QTest::newRow("both negative: empty") << -1.0 << -1.0 << QRectF() << QRectF();
        // The weight is the amount times 1000, rounded: 0.0004 gives 0.4 and so 0. The segment
        // goes, and the gap with it.
        QTest::newRow("rounds to zero") << 0.0004 << 500.0 << QRectF() << QRectF(0, 0, w, 6);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 500.0 << QRectF() << QRectF(0, 0, w, 6);
        // An infinite amount is dropped like one that is not a number. It does not swallow the
        // bar: the finite side takes the full width.
        QTest::newRow("infinite interest") << 500.0 << std::numeric_limits<double>::infinity() << QRectF(0, 0, w, 6) << QRectF();
    }
    void splitBarSegments()
    {
        QFETCH(double, principal);
        QFETCH(double, interest);
        QFETCH(QRectF, principalRect);
        QFETCH(QRectF, interestRect);
        const DwSplitBar::Segments s = DwSplitBar::layout(202, principal, interest);
        // Presence is compared before the rectangles. QCOMPARE leaves the function when it fails,
        // so a segment that is there below is also one the row expects.
        QCOMPARE(s.principal.has_value(), !principalRect.isNull());
        QCOMPARE(s.interest.has_value(), !interestRect.isNull());
        if (s.principal)
            QCOMPARE(*s.principal, principalRect);
        if (s.interest)
            QCOMPARE(*s.interest, interestRect);
    }

    void splitBarWeightsStayExactForBigAmounts()
    {
        QCOMPARE(DwSplitBar::weight(999'999'999'999'999.0), 999'999'999'999'999'000.0);
        // 0.0005 times 1000 is exactly the half case: it goes up to 1, and its negative goes down
        // to -1 instead of to 0.
        QCOMPARE(DwSplitBar::weight(0.0005), 1.0);    // half away from zero
        QCOMPARE(DwSplitBar::weight(-0.0005), -1.0);
    }

    void splitBarPaintsFadedColours()
    {
        LoanHost host;
        // Equal amounts on 202 px put principal at 0 to 100 and interest at 102 to 202, so x = 50
        // and x = 150 are the middles, and y = 3 is half of the 6-px height.
        auto *bar = host.add(new DwSplitBar({.principalAmount = 1, .interestAmount = 1, .faded = true}));
        bar->setFixedWidth(202);
        // Lets the resize and layout events run before pixels are read.
        QCoreApplication::processEvents();
        const LoanColors c = dw(bar);
        // Faded means 40 percent of the colour over the canvas, so the expected value is blended
        // in the same way.
        QVERIFY(near(pixelOf(host, bar, QPoint(50, 3)), over(c.principal, c.canvas, 0.4), 4));
        QVERIFY(near(pixelOf(host, bar, QPoint(150, 3)), over(c.interest, c.canvas, 0.4), 4));
    }

    void heroOverlineByMethod_data()
    {
        // The method travels as an int and is cast back in the test, which spares a meta type
        // declaration for the enum.
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("overline");
        QTest::newRow("annuity") << int(LoanMethod::annuity) << "TRẢ MỖI THÁNG";
        // With equal principal the instalments fall as the debt shrinks, so the overline speaks of
        // the first period instead of every month.
        QTest::newRow("equal principal") << int(LoanMethod::equalPrincipal) << "KỲ ĐẦU TIÊN";
        QTest::newRow("flat") << int(LoanMethod::flat) << "TRẢ MỖI THÁNG";
    }
    void heroOverlineByMethod()
    {
        QFETCH(int, method);
        QFETCH(QString, overline);
        DwResultHero hero({.result = resultOf(LoanMethod(method))});
        QCOMPARE(hero.overlineText(), overline);
        // Checked first, because the next lines use the pointer without a test of their own.
        QVERIFY(hero.findChild<DwStatusChip *>());
        QCOMPARE(hero.findChild<DwStatusChip *>()->config().labelText, QStringLiteral("Ước tính"));
        QVERIFY(!hero.findChild<DwStatusChip *>()->config().isPro);
    }

    void heroStatsFollowTheLoan()
    {
        const LoanResult plain = resultOf(LoanMethod::annuity);
        // No grace period and no fee leave the three basic stats. The indexes below rely on this
        // order: 0 is the interest, 2 the end date.
        DwResultHero hero({.result = plain});
        QCOMPARE(labels(hero), (QStringList{QStringLiteral("Tổng tiền lãi"), QStringLiteral("Tổng phải trả"),
                                            QStringLiteral("Ngày trả hết")}));
        QCOMPARE(hero.stats()[0].second, LoanFormat::vnd(plain.totalInterest()));
        QCOMPARE(hero.stats()[2].second, LoanFormat::monthYear(plain.endDate()));

        // Twelve grace months and a 1.5 percent fee bring in both optional stats. The grace stat
        // goes first, which moves the interest from index 0 to 1.
        const LoanResult full = resultOf(LoanMethod::annuity, 12, 1.5);
        hero.setConfig({.result = full});
        QCOMPARE(labels(hero), (QStringList{QStringLiteral("Trong 12 tháng ân hạn"), QStringLiteral("Tổng tiền lãi"),
                                            QStringLiteral("Phí & bảo hiểm"), QStringLiteral("Tổng phải trả"),
                                            QStringLiteral("Ngày trả hết")}));
        // gracePayment() is an optional, and dereferencing it needs a loan with grace months, as
        // this one has.
        QCOMPARE(hero.stats()[0].second, LoanFormat::vnd(*full.gracePayment()));
        // 1.5 percent of the default 500,000,000 is 7,500,000.
        QCOMPARE(hero.stats()[2].second, LoanFormat::vnd(7'500'000));
        QCOMPARE(hero.stats()[3].second, LoanFormat::vnd(full.totalPaid()));
        // Only the interest stat has the interest look.
        const QList<DwStat *> stats = hero.findChildren<DwStat *>();
        for (DwStat *s : stats)
            QCOMPARE(s->config().emphasis, s->config().labelText == QStringLiteral("Tổng tiền lãi"));

        // The grace months stay and just the fee falls to zero, so the fee stat depends on the fee
        // alone.
        hero.setConfig({.result = resultOf(LoanMethod::annuity, 12, 0)});
        QVERIFY(!labels(hero).contains(QStringLiteral("Phí & bảo hiểm")));
    }

    void heroFigureStandsAtItsTargetThenRuns()
    {
        LoanHost host;
        const LoanResult first = resultOf(LoanMethod::annuity);
        const LoanResult second = resultOf(LoanMethod::annuity, 0, 0, 800'000'000);
        auto *hero = host.add(new DwResultHero({.result = first}));
        // The first result shows its full figure at once, with no run up from zero.
        QCOMPARE(hero->figureText(), LoanFormat::group(first.monthly()));
        QVERIFY(!hero->figureAnimation()->isAnimating());

        hero->setConfig({.result = second});
        AnimationController *run = hero->figureAnimation();
        QVERIFY(run->isAnimating());
        QCOMPARE(run->duration(), std::chrono::milliseconds(500));
        // The position is set by hand, so the figures compared do not depend on how fast the test
        // runs.
        run->setValue(0.5);
        // The position is eased before the two payments are mixed. An ease-out curve is ahead at
        // half time, so the figure is already past the midpoint between them.
        const double halfway = first.monthly() + (second.monthly() - first.monthly()) * Curves::easeOutCubic.transform(0.5);
        QCOMPARE(hero->figureValue(), halfway);
        QCOMPARE(hero->figureText(), LoanFormat::group(halfway));
        run->setValue(1.0);
        QCOMPARE(hero->figureText(), LoanFormat::group(second.monthly()));

        // The same result again starts nothing.
        hero->setConfig({.result = second});
        QVERIFY(!run->isAnimating());
    }

    void heroFigureScalesDownToFit()
    {
        // A narrow window and a fifteen-digit loan make the figure too wide for the hero at its
        // normal size.
        LoanHost host(Brightness::light, QSize(300, 700));
        auto *hero = host.add(new DwResultHero({.result = resultOf(LoanMethod::annuity, 0, 0, 999'999'999'999'999)}));
        QVERIFY(hero->width() <= 240);
        // Nothing of the figure is painted past the hero's right inset.
        const QImage img = host.shot();
        // The rectangle is in the host's logical pixels. The image has device pixels, hence the
        // multiplication by the device pixel ratio in the loop.
        const QRect r(hero->mapTo(&host, QPoint(0, 0)), hero->size());
        const LoanColors c = dw(hero);
        // Scans a 50-px band starting 60 px below the hero's top, across 17 columns near the right
        // edge. The last three columns are left out, so the hero's own edge is not taken for a
        // part of the figure.
        for (int y = r.top() + 60; y < r.top() + 110; ++y)
            for (int x = r.right() - 19; x < r.right() - 2; ++x)
                QVERIFY2(near(img.pixelColor(QPoint(x, y) * host.devicePixelRatioF()), c.surface, 6),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    void scheduleRowStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("chip");
        QTest::addColumn<bool>("nowMark");
        QTest::addColumn<bool>("faded");
        QTest::newRow("paid") << int(DwRowState::paid) << true << false << true;
        QTest::newRow("now") << int(DwRowState::now) << false << true << false;
        QTest::newRow("upcoming") << int(DwRowState::upcoming) << false << false << false;
    }
    void scheduleRowStates()
    {
        QFETCH(int, state);
        QFETCH(bool, chip);
        QFETCH(bool, nowMark);
        QFETCH(bool, faded);
        LoanHost host;
        // The row has to add up the payment itself: 1,250,000 of principal and 3,410,000 of
        // interest give the 4,660,000 looked for below.
        const LoanPeriod period{7, QDate(2026, 8, 10), 1'250'000, 3'410'000, 495'000'000};
        auto *row = host.add(new DwScheduleRow({.period = period, .state = DwRowState(state)}));
        const LoanColors c = dw(row);
        QCOMPARE(row->showsPaidChip(), chip);
        QCOMPARE(row->showsNowMark(), nowMark);
        QCOMPARE(row->splitBar()->config().faded, faded);
        QCOMPARE(row->splitBar()->config().principalAmount, period.principal);
        const bool now = DwRowState(state) == DwRowState::now;
        QCOMPARE(row->headColor(), now ? c.onTint : c.ink);
        QCOMPARE(row->subColor(), now ? c.onTint : c.inkMuted);
        // A paid row mutes its amount but not its heading. In the other two states the amount
        // follows the heading's colour.
        QCOMPARE(row->amountColor(), DwRowState(state) == DwRowState::paid ? c.inkMuted : row->headColor());

        QStringList texts;
        // Hidden labels are skipped, so the "Kỳ này" mark may exist in each row as long as it
        // shows in the current one alone. isVisible also needs the host window to be shown.
        for (DwText *t : row->findChildren<DwText *>())
            if (t->isVisible())
                texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Kỳ 7")));
        QVERIFY(texts.contains(QStringLiteral("10/08/2026")));
        QVERIFY(texts.contains(QStringLiteral("4.660.000")));
        for (const QString &s : {QStringLiteral("Gốc"), QStringLiteral("Lãi"), QStringLiteral("Còn nợ"),
                                 QStringLiteral("1.250.000"), QStringLiteral("3.410.000"), QStringLiteral("495.000.000")})
            QVERIFY2(texts.contains(s), qPrintable(s));
        QCOMPARE(texts.contains(QStringLiteral("· Kỳ này")), nowMark);
        // The tinted row: its fill is surfaceTint.
        QVERIFY(near(pixelOf(host, row, QPoint(8, row->height() / 2)), now ? c.surfaceTint : c.surface, 4));
    }
};

LARK_TEST_MAIN(TstDwResult)
#include "tst_dw_result.moc"
