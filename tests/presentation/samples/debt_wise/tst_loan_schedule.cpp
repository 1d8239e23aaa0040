/*
 * Checks the loan arithmetic and display texts of the Debt Wise sample. A LoanInput holds the
 * terms, LoanResult::of turns it into monthly periods, yearly sums and totals, and the tests
 * compare those with figures that can be worked out by hand. Several tests are table driven: a
 * slot ending in _data fills the rows, and the slot with the matching name runs once per row.
 * initTestCase sets the time zone before they run, because due dates depend on the local day of
 * the loan's start.
 */
#include "support/test_main.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "presentation/samples/debt_wise/loan_input.h"
#include "presentation/samples/debt_wise/loan_result.h"
#include "presentation/samples/debt_wise/saved_loan.h"

#include <QtTest>
#include <cmath>
#include <ctime>
#include <limits>

// addColumn and QFETCH carry these types through QMetaType. The macro specializes a template in
// the global namespace, so it has to stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(LoanMethod)
Q_DECLARE_METATYPE(LoanInput)

namespace {

// Day 15 exists in every month and lies under the cap of 28 that dueDates checks, so loans
// starting here keep the 15th throughout.
const QDateTime kJan15 = QDateTime(QDate(2025, 1, 15), QTime(10, 0));

// 500 million at 9.5% a year over 20 years, with grace months, fee and asset price all zero, so
// that the repayment method is the one thing that varies.
LoanInput defaultLoan(LoanMethod method)
{
    return LoanInput(500'000'000, 9.5, 20, method, 0, 0, 0, kJan15);
}

// The seeded home loan, started two years before a January.
LoanInput homeLoan()
{
    // The arguments after the method are 12 grace months, a fee of 1% and the asset price. The fee
    // comes to 24,000,000, and 2.4 billion against 3.5 billion gives a loan-to-value of about
    // 0.686.
    return LoanInput(2'400'000'000, 9.5, 25, LoanMethod::annuity, 12, 1, 3'500'000'000, QDateTime(QDate(2024, 1, 5), QTime(14, 30)));
}

// The tolerance is absolute and inclusive, so 0 demands equality. A NaN on either side makes the
// comparison false, which fails the check instead of slipping through.
bool nearlyEqual(double actual, double expected, double tolerance)
{
    return std::fabs(actual - expected) <= tolerance;
}

// A macro and not a function, because QVERIFY2 must report the caller's line and return from the
// calling test slot. The arguments are expanded more than once, so pass expressions without side
// effects.
#define QVERIFY_NEAR(actual, expected, tolerance)                                                                      \
    QVERIFY2(nearlyEqual((actual), (expected), (tolerance)),                                                           \
             qPrintable(QStringLiteral("%1 is not within %2 of %3")                                                    \
                            .arg(double(actual), 0, 'f', 6)                                                            \
                            .arg(double(tolerance))                                                                    \
                            .arg(double(expected), 0, 'f', 6)))

} // namespace

// QtTest calls the private slots in declaration order, except that initTestCase comes first and
// the _data slots are called only to fill the table of their partner. Renaming a test therefore
// means renaming its _data slot too.
class TestLoanSchedule : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultLoanByMethod_data();
    void defaultLoanByMethod();
    void zeroRate_data();
    void zeroRate();
    void graceClampedToLastMonth_data();
    void graceClampedToLastMonth();
    void dueDates_data();
    void dueDates();
    void seededHomeLoan();
    void termBelowOneYear_data();
    void termBelowOneYear();
    void startNoneMeansNow();
    void summary_data();
    void summary();
    void copyWithKeepsStart();
    void validity_data();
    void validity();
    void methodTexts();
    void resultsComputeTotalsOnce();
};

void TestLoanSchedule::initTestCase()
{
    // A fixed zone ahead of UTC, so reading the start's local calendar fields is visible.
    qputenv("TZ", "Asia/Ho_Chi_Minh");
    // Makes the C library read TZ again, since it may already have cached the machine's own zone.
    tzset();
}

void TestLoanSchedule::defaultLoanByMethod_data()
{
    QTest::addColumn<LoanMethod>("method");
    QTest::addColumn<double>("monthly");
    QTest::addColumn<double>("lastPayment");
    QTest::addColumn<double>("totalInterest");
    QTest::addColumn<double>("interestTolerance");
    QTest::addColumn<QString>("monthlyText");
    // 240 payments of 4,660,655.94 add up to 1,118,557,425.60, and taking off the 500,000,000
    // borrowed leaves the interest. The tolerance is a whole 1.0 because a payment rounded to
    // cents drifts when multiplied by 240.
    QTest::newRow("annuity") << LoanMethod::annuity << 4'660'655.94 << 4'660'655.94 << 618'557'425.0 << 1.0
                             << "4.660.656 ₫";
    // Principal is 500,000,000 / 240 = 2,083,333.33 a month. The first month adds 3,958,333.33 of
    // interest on the full debt; the last adds 16,493.06 on the one remaining share, hence
    // 2,099,826.39.
    QTest::newRow("equal principal") << LoanMethod::equalPrincipal << 6'041'666.67 << 2'099'826.39 << 476'979'166.67
                                     << 0.01 << "6.041.667 ₫";
    // Flat interest is charged on the original amount throughout: 3,958,333.33 a month for 240
    // months makes 950,000,000.
    QTest::newRow("flat") << LoanMethod::flat << 6'041'666.67 << 6'041'666.67 << 950'000'000.0 << 0.001
                          << "6.041.667 ₫";
}

void TestLoanSchedule::defaultLoanByMethod()
{
    QFETCH(LoanMethod, method);
    QFETCH(double, monthly);
    QFETCH(double, lastPayment);
    QFETCH(double, totalInterest);
    QFETCH(double, interestTolerance);
    QFETCH(QString, monthlyText);

    const LoanResult result = LoanResult::of(defaultLoan(method));
    const QList<LoanPeriod> &periods = result.periods();
    QCOMPARE(periods.size(), 240);
    QVERIFY_NEAR(result.monthly(), monthly, 0.005);
    QCOMPARE(LoanFormat::vnd(result.monthly()), monthlyText);
    QVERIFY_NEAR(periods.constLast().payment(), lastPayment, 0.005);
    QVERIFY_NEAR(result.totalInterest(), totalInterest, interestTolerance);
    // The fee is zero here, so the total paid is just principal plus interest; seededHomeLoan
    // covers the case with a fee.
    QVERIFY_NEAR(result.totalPaid(), result.totalInterest() + 500'000'000, 1e-6);
    QVERIFY(!result.gracePayment());

    QCOMPARE(periods.constFirst().dueDate, QDate(2025, 2, 15));
    QCOMPARE(periods.constLast().dueDate, QDate(2045, 1, 15));
    QCOMPARE(result.endDate(), periods.constLast().dueDate);
    // QCOMPARE allows doubles a relative error, which shrinks to nothing against 0.0. The final
    // balance must be exactly zero, with no rounding residue.
    QCOMPARE(periods.constLast().balance, 0.0);

    double principal = 0;
    QDate expectedDue(2025, 2, 15);
    for (const LoanPeriod &period : periods) {
        // The position comes from the element's address, which works because the loop variable is
        // a reference into the list's contiguous storage. Copying the period in the loop would
        // break it. Indexes start at 1.
        QCOMPARE(period.index, int(&period - periods.data()) + 1);
        QCOMPARE(period.dueDate, expectedDue);
        expectedDue = expectedDue.addMonths(1);
        principal += period.principal;
        QVERIFY(period.balance >= 0);
        // Annuity and flat pay the same every month but the last; equal principal pays less each month.
        if (period.index > 1 && period.index < 240) {
            // Since index starts at 1, this period sits at index - 1 in the list and the previous
            // one at index - 2.
            if (method == LoanMethod::equalPrincipal)
                QVERIFY(period.payment() < periods.at(period.index - 2).payment());
            else
                QVERIFY_NEAR(period.payment(), result.monthly(), 1e-6);
        }
    }
    // The principal parts must add up to the amount borrowed; the small tolerance absorbs the
    // rounding of 240 additions.
    QVERIFY_NEAR(principal, 500'000'000, 1e-3);

    const QList<LoanYear> &years = result.years();
    // The payments run from February 2025 to January 2045 and so touch 21 calendar years.
    // Expecting 20 entries shows that a year here is twelve payments counted from the start of the
    // loan.
    QCOMPARE(years.size(), 20);
    double yearPrincipal = 0;
    double yearInterest = 0;
    for (const LoanYear &year : years) {
        QCOMPARE(year.year, int(&year - years.data()) + 1);
        yearPrincipal += year.principal;
        yearInterest += year.interest;
    }
    QVERIFY_NEAR(yearPrincipal, 500'000'000, 1e-3);
    QVERIFY_NEAR(yearInterest, result.totalInterest(), 1e-3);
}

void TestLoanSchedule::zeroRate_data()
{
    QTest::addColumn<LoanMethod>("method");
    // Looping over loanMethodValues gives a method added to that array its own row without a
    // change here.
    for (const LoanMethod method : loanMethodValues)
        QTest::newRow(qPrintable(toString(method))) << method;
}

// The usual annuity formula becomes 0 / 0 at a zero rate, so this case needs its own path. All
// methods must then split the amount evenly: 120,000,000 / 12 = 10,000,000 a month.
void TestLoanSchedule::zeroRate()
{
    QFETCH(LoanMethod, method);
    const LoanResult result = LoanResult::of(LoanInput(120'000'000, 0, 1, method, 0, 0, 0, kJan15));
    QCOMPARE(result.periods().size(), 12);
    for (const LoanPeriod &period : result.periods()) {
        QCOMPARE(period.interest, 0.0);
        QCOMPARE(period.payment(), 10'000'000.0);
    }
    QCOMPARE(result.totalInterest(), 0.0);
    QCOMPARE(result.periods().constLast().balance, 0.0);
}

void TestLoanSchedule::graceClampedToLastMonth_data()
{
    QTest::addColumn<LoanMethod>("method");
    QTest::addColumn<int>("graceMonths");
    QTest::newRow("annuity, grace = term") << LoanMethod::annuity << 12;
    QTest::newRow("annuity, grace beyond term") << LoanMethod::annuity << 50;
    QTest::newRow("equal principal, grace beyond term") << LoanMethod::equalPrincipal << 50;
    QTest::newRow("flat, grace = term") << LoanMethod::flat << 12;
}

// A grace period as long as the term or longer is cut to term minus one, here 11 months, so one
// month is left to repay the principal. With 12 or 50 grace months the schedule is the same.
void TestLoanSchedule::graceClampedToLastMonth()
{
    QFETCH(LoanMethod, method);
    QFETCH(int, graceMonths);
    const double amount = 120'000'000;
    // 12% a year on 120,000,000 is 1,200,000 a month, which is all that is paid during grace.
    const double interest = amount * 12.0 / 100 / 12;
    const LoanResult result = LoanResult::of(LoanInput(amount, 12, 1, method, graceMonths, 0, 0, kJan15));
    const QList<LoanPeriod> &periods = result.periods();
    QCOMPARE(periods.size(), 12);
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(periods.at(i).principal, 0.0);
        QCOMPARE(periods.at(i).interest, interest);
        QCOMPARE(periods.at(i).balance, amount);
    }
    QCOMPARE(periods.constLast().principal, amount);
    QCOMPARE(periods.constLast().interest, interest);
    QCOMPARE(periods.constLast().balance, 0.0);
    QCOMPARE(result.gracePayment(), std::optional<double>(interest));
    QCOMPARE(result.monthly(), amount + interest); // the first payment after grace is the last month
}

void TestLoanSchedule::dueDates_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDate>("firstDue");
    QTest::addColumn<QDate>("lastDue");
    QTest::addColumn<int>("day");
    // The due day is the start day capped at 28, so that February has it as well. It does not go
    // back to 31 in longer months: the last due date is 28 January 2026.
    QTest::newRow("31 January") << QDateTime(QDate(2025, 1, 31), QTime(9, 0)) << QDate(2025, 2, 28)
                                << QDate(2026, 1, 28) << 28;
    QTest::newRow("30 April") << QDateTime(QDate(2025, 4, 30), QTime(9, 0)) << QDate(2025, 5, 28)
                              << QDate(2026, 4, 28) << 28;
    QTest::newRow("29 December rolls into the next year") << QDateTime(QDate(2024, 12, 29), QTime(9, 0))
                                                          << QDate(2025, 1, 28) << QDate(2025, 12, 28) << 28;
    QTest::newRow("28th stays") << QDateTime(QDate(2025, 2, 28), QTime(9, 0)) << QDate(2025, 3, 28)
                                << QDate(2026, 2, 28) << 28;
    // 20:00 UTC on 31 January is 1 February in Ho Chi Minh City.
    QTest::newRow("start read in local time") << QDateTime(QDate(2025, 1, 31), QTime(20, 0), Qt::UTC)
                                              << QDate(2025, 3, 1) << QDate(2026, 2, 1) << 1;
}

void TestLoanSchedule::dueDates()
{
    QFETCH(QDateTime, start);
    QFETCH(QDate, firstDue);
    QFETCH(QDate, lastDue);
    QFETCH(int, day);
    const LoanResult result = LoanResult::of(LoanInput(120'000'000, 9.5, 1, LoanMethod::annuity, 0, 0, 0, start));
    QCOMPARE(result.periods().constFirst().dueDate, firstDue);
    QCOMPARE(result.endDate(), lastDue);
    for (const LoanPeriod &period : result.periods())
        QCOMPARE(period.dueDate.day(), day);
}

// Runs the grace period, fee and asset price together. Interest alone is 2,400,000,000 * 9.5% / 12
// = 19,000,000 for 12 months; the annuity then spreads the whole debt over the remaining 288
// months.
void TestLoanSchedule::seededHomeLoan()
{
    const LoanResult result = LoanResult::of(homeLoan());
    const QList<LoanPeriod> &periods = result.periods();
    QCOMPARE(periods.size(), 300);
    QVERIFY(result.gracePayment());
    QVERIFY_NEAR(*result.gracePayment(), 19'000'000, 1e-6);
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(periods.at(i).principal, 0.0);
        QVERIFY_NEAR(periods.at(i).payment(), 19'000'000, 1e-6);
    }
    QVERIFY_NEAR(result.monthly(), 21'186'596.90, 0.005);
    // Entry 12 is the 13th payment, the first after grace. The zero tolerance requires monthly()
    // to be exactly that payment, not the grace payment.
    QVERIFY_NEAR(periods.at(12).payment(), result.monthly(), 0);
    QVERIFY_NEAR(periods.at(298).payment(), result.monthly(), 1e-6);
    QCOMPARE(periods.constLast().balance, 0.0);
    // The total paid includes the one-time fee of 24,000,000 on top of principal and interest.
    QVERIFY_NEAR(result.totalPaid(), result.totalInterest() + 2'400'000'000 + 24'000'000, 1e-6);
    QCOMPARE(homeLoan().fee(), 24'000'000.0);
    QVERIFY_NEAR(*homeLoan().loanToValue(), 2.4 / 3.5, 1e-12);
    QCOMPARE(periods.constFirst().dueDate, QDate(2024, 2, 5));
    QCOMPARE(result.endDate(), QDate(2049, 1, 5));
    QCOMPARE(LoanFormat::monthYear(result.endDate()), "Tháng 1/2049");
    QCOMPARE(result.years().size(), 25);
    QCOMPARE(result.years().constFirst().principal, 0.0);
}

void TestLoanSchedule::termBelowOneYear_data()
{
    QTest::addColumn<int>("years");
    QTest::newRow("zero years") << 0;
    QTest::newRow("negative years") << -3;
}

// Terms of zero or negative years still yield one monthly period, and the five grace months give
// way so that it repays everything: 12,000,000 plus 1% interest, 120,000.
void TestLoanSchedule::termBelowOneYear()
{
    QFETCH(int, years);
    const LoanResult result = LoanResult::of(LoanInput(12'000'000, 12, years, LoanMethod::annuity, 5, 0, 0, kJan15));
    QCOMPARE(result.periods().size(), 1);
    const LoanPeriod &only = result.periods().constFirst();
    QCOMPARE(only.principal, 12'000'000.0);
    QCOMPARE(only.interest, 120'000.0);
    QCOMPARE(only.balance, 0.0);
    QCOMPARE(result.monthly(), 12'120'000.0);
    QCOMPARE(result.years().size(), 1);
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    QCOMPARE(result.years().constFirst(), (LoanYear{1, 12'000'000.0, 120'000.0}));
}

void TestLoanSchedule::startNoneMeansNow()
{
    const QDate today = QDate::currentDate();
    const LoanResult result = LoanResult::of(LoanInput());
    // Year and month both come from the shifted date, so December rolls over into January. The day
    // is capped as in dueDates: on 31 January the expected date is 28 February.
    const QDate expected(today.addMonths(1).year(), today.addMonths(1).month(), std::min(today.day(), 28));
    QCOMPARE(result.periods().constFirst().dueDate, expected);
    QCOMPARE(result.periods().size(), 240);
}

void TestLoanSchedule::summary_data()
{
    QTest::addColumn<LoanInput>("input");
    // Plain literals streamed into a row are stored as QString, which matches the type of this
    // column.
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << LoanInput() << "500 tr · 9,5%/năm · 20 năm · trả góp đều";
    QTest::newRow("home") << homeLoan() << "2,4 tỷ · 9,5%/năm · 25 năm · trả góp đều";
    QTest::newRow("car") << LoanInput(650'000'000, 8.2, 7, LoanMethod::equalPrincipal)
                         << "650 tr · 8,2%/năm · 7 năm · gốc đều";
    QTest::newRow("repair") << LoanInput(300'000'000, 7, 5, LoanMethod::flat) << "300 tr · 7%/năm · 5 năm · lãi phẳng";
}

void TestLoanSchedule::summary()
{
    QFETCH(LoanInput, input);
    QFETCH(QString, text);
    QCOMPARE(input.summary(), text);
}

// Fields named in the designated initializer are replaced, and the others keep the value of the
// source loan, including its start.
void TestLoanSchedule::copyWithKeepsStart()
{
    const LoanInput home = homeLoan();
    QCOMPARE(home.copyWith(), home);

    const LoanInput changed = home.copyWith({.amount = 1e9, .years = 10, .method = LoanMethod::flat});
    QCOMPARE(changed.amount(), 1e9);
    QCOMPARE(changed.years(), 10);
    QVERIFY(changed.method() == LoanMethod::flat);
    QCOMPARE(changed.ratePct(), home.ratePct());
    QCOMPARE(changed.graceMonths(), home.graceMonths());
    QCOMPARE(changed.feePct(), home.feePct());
    QCOMPARE(changed.assetPrice(), home.assetPrice());
    QCOMPARE(changed.start(), home.start());

    // Negative grace months are raised to zero.
    QCOMPARE(home.copyWith({.graceMonths = -4}).graceMonths(), 0);
    // 500,000,000 / 400,000,000 = 1.25: the ratio is not capped at 1 when the loan exceeds the
    // asset's price.
    QCOMPARE(LoanInput().copyWith({.assetPrice = 400'000'000}).loanToValue(), std::optional<double>(1.25));
    QVERIFY(!LoanInput().loanToValue());
}

void TestLoanSchedule::validity_data()
{
    // NaN compares false with everything, so a test such as amount <= 0 would let it pass. The NaN
    // rows guard against validation written that way.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<LoanInput>("input");
    QTest::addColumn<bool>("valid");
    QTest::newRow("default") << LoanInput() << true;
    QTest::newRow("no amount") << LoanInput().copyWith({.amount = 0}) << false;
    QTest::newRow("NaN amount") << LoanInput().copyWith({.amount = nan}) << false;
    QTest::newRow("zero rate") << LoanInput().copyWith({.ratePct = 0}) << true;
    QTest::newRow("rate 50") << LoanInput().copyWith({.ratePct = 50}) << true;
    QTest::newRow("rate above 50") << LoanInput().copyWith({.ratePct = 50.01}) << false;
    QTest::newRow("negative rate") << LoanInput().copyWith({.ratePct = -0.1}) << false;
    QTest::newRow("NaN rate") << LoanInput().copyWith({.ratePct = nan}) << false;
    QTest::newRow("1 year") << LoanInput().copyWith({.years = 1}) << true;
    QTest::newRow("35 years") << LoanInput().copyWith({.years = 35}) << true;
    QTest::newRow("0 years") << LoanInput().copyWith({.years = 0}) << false;
    QTest::newRow("36 years") << LoanInput().copyWith({.years = 36}) << false;
}

// The rows fix both ends of the ranges: rates from 0 to 50 and terms from 1 to 35 years, all
// inclusive, with an amount above zero. Validity is separate from calculation, as termBelowOneYear
// gets a schedule for zero years.
void TestLoanSchedule::validity()
{
    QFETCH(LoanInput, input);
    QFETCH(bool, valid);
    QCOMPARE(input.isValid(), valid);
}

void TestLoanSchedule::methodTexts()
{
    // Compares the order as well as the contents, so reordering the array fails here.
    QVERIFY(loanMethodValues == (std::array{LoanMethod::annuity, LoanMethod::equalPrincipal, LoanMethod::flat}));
    QCOMPARE(toString(LoanMethod::equalPrincipal), "LoanMethod.equalPrincipal");
    QCOMPARE(label(LoanMethod::flat), "Lãi phẳng");
    QCOMPARE(description(LoanMethod::annuity), "Mỗi kỳ trả cùng một số tiền; phần lãi giảm dần, phần gốc tăng dần.");
}

// Compares addresses, not values: equal numbers computed a second time would live elsewhere and
// fail.
void TestLoanSchedule::resultsComputeTotalsOnce()
{
    const SavedLoan loan(QStringLiteral("home"), QStringLiteral("Căn hộ Thủ Đức"), homeLoan());
    const LoanResult &result = loan.result();
    QCOMPARE(&loan.result(), &result);
    // Copies share the schedule and the per-year sums computed on first use.
    const LoanResult copy = result;
    QCOMPARE(&copy.years(), &result.years());
    // constData does not detach the list, so equal pointers mean that both results use one buffer.
    QCOMPARE(copy.periods().constData(), result.periods().constData());
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included after it
// for the meta-object to be compiled.
LARK_TEST_GUILESS_MAIN(TestLoanSchedule)
#include "tst_loan_schedule.moc"
