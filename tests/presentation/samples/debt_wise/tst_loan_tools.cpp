// The quick tools' arithmetic, checked through the texts the tools show: the affordability defaults, a
// zero rate, debts above the share, and the rate conversions with their hints.
#include "support/test_main.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "presentation/samples/debt_wise/loan_tools.h"

#include <QtTest>
#include <cmath>

class TestLoanTools : public QObject {
    Q_OBJECT
private slots:
    void affordDefaults();
    void affordZeroRateIsPlainMultiple();
    void affordDebtsAboveShare();
    void affordFloorsToMillion();
    void affordNoTerm();
    void flatToReducing_data();
    void flatToReducing();
    void monthlyAndEffectiveHints();
};

void TestLoanTools::affordDefaults()
{
    const double budget = LoanTools::affordBudget(30'000'000, 0, 0.4);
    QCOMPARE(LoanFormat::vnd(budget), QStringLiteral("12.000.000 ₫"));
    const double amount = LoanTools::affordAmount(budget, 20, 9.5);
    QCOMPARE(LoanFormat::vnd(amount), QStringLiteral("1.287.000.000 ₫"));
    QCOMPARE(LoanFormat::compact(amount), QStringLiteral("1,29 tỷ"));
}

void TestLoanTools::affordZeroRateIsPlainMultiple()
{
    const double budget = LoanTools::affordBudget(30'000'000, 0, 0.4);
    QCOMPARE(LoanTools::affordAmount(budget, 20, 0), 240 * budget);
}

void TestLoanTools::affordDebtsAboveShare()
{
    const double budget = LoanTools::affordBudget(30'000'000, 15'000'000, 0.4);
    QCOMPARE(budget, 0.0);
    QCOMPARE(LoanTools::affordAmount(budget, 20, 9.5), 0.0);
    // Exactly the share leaves nothing either.
    QCOMPARE(LoanTools::affordBudget(30'000'000, 12'000'000, 0.4), 0.0);
}

void TestLoanTools::affordFloorsToMillion()
{
    // 999.999 a month for one year at no interest is just short of 12 million.
    QCOMPARE(LoanTools::affordAmount(999'999, 1, 0), 11'000'000.0);
    QCOMPARE(std::fmod(LoanTools::affordAmount(7'777'777, 7, 11.3), 1'000'000), 0.0);
}

void TestLoanTools::affordNoTerm()
{
    QCOMPARE(LoanTools::affordAmount(12'000'000, 0, 9.5), 0.0);
    QCOMPARE(LoanTools::affordAmount(12'000'000, -3, 9.5), 0.0);
}

void TestLoanTools::flatToReducing_data()
{
    QTest::addColumn<int>("years");
    QTest::addColumn<double>("flat");
    QTest::addColumn<QString>("shown");
    QTest::newRow("7% over 3 years") << 3 << 7.0 << QStringLiteral("12,8%");
    QTest::newRow("zero") << 3 << 0.0 << QStringLiteral("0%");
    QTest::newRow("negative") << 5 << -2.0 << QStringLiteral("0%");
    QTest::newRow("no term") << 0 << 7.0 << QStringLiteral("0%");
}

void TestLoanTools::flatToReducing()
{
    QFETCH(int, years);
    QFETCH(double, flat);
    QFETCH(QString, shown);
    QCOMPARE(LoanFormat::pct(LoanTools::flatToReducing(years, flat), 1), shown);
}

void TestLoanTools::monthlyAndEffectiveHints()
{
    QCOMPARE(LoanFormat::pct(9.5 / 12, 3), QStringLiteral("0,792%"));
    QCOMPARE(LoanFormat::pct(LoanTools::effectiveRate(9.5), 2), QStringLiteral("9,92%"));
    QCOMPARE(LoanFormat::pct(LoanTools::effectiveRate(0), 2), QStringLiteral("0%"));
    // The reducing rate is the search's lower bound: its annuity never costs more than the flat plan.
    const double r = LoanTools::flatToReducing(3, 7) / 100 / 12;
    const double pay = r / (1 - std::pow(1 + r, -36));
    QVERIFY(pay <= 1.0 / 36 + 0.07 / 12);
    QVERIFY(std::abs(LoanTools::flatToReducing(3, 7) - 12.83) < 0.01);
}

LARK_TEST_GUILESS_MAIN(TestLoanTools)
#include "tst_loan_tools.moc"
