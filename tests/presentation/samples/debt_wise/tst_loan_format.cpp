#include "support/test_main.h"
#include "presentation/samples/debt_wise/loan_format.h"

#include <QtTest>
#include <cmath>
#include <ctime>
#include <limits>

class TestLoanFormat : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void group_data();
    void group();
    void groupDigitsKeepsEveryDigit();
    void pct_data();
    void pct();
    void compact_data();
    void compact();
    void vnd_data();
    void vnd();
    void parseMoney_data();
    void parseMoney();
    void parseDecimal_data();
    void parseDecimal();
    void dates_data();
    void dates();
};

void TestLoanFormat::initTestCase()
{
    // A fixed zone ahead of UTC, so reading the local calendar fields is visible.
    qputenv("TZ", "Asia/Ho_Chi_Minh");
    tzset();
}

void TestLoanFormat::group_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << 500'000'000.0 << "500.000.000";
    QTest::newRow("half rounds up") << 1'234'567.5 << "1.234.568";
    QTest::newRow("below half rounds down") << 999.4 << "999";
    QTest::newRow("rounding adds a group") << 999.5 << "1.000";
    QTest::newRow("half of one") << 0.5 << "1";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative half away from zero") << -1'234.5 << "-1.235";
    QTest::newRow("negative rounding to zero keeps the sign") << -0.4 << "-0";
    QTest::newRow("negative zero has no sign") << -0.0 << "0";
    QTest::newRow("beyond 64-bit integers") << 1e20 << "100.000.000.000.000.000.000";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "—";
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << "—";
}

void TestLoanFormat::group()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(LoanFormat::group(value), text);
}

void TestLoanFormat::groupDigitsKeepsEveryDigit()
{
    QCOMPARE(LoanFormat::groupDigits(QString()), QString());
    QCOMPARE(LoanFormat::groupDigits("123"), "123");
    QCOMPARE(LoanFormat::groupDigits("1234"), "1.234");
    // More digits than a double holds exactly: none may change.
    QCOMPARE(LoanFormat::groupDigits("12345678901234567891"), "12.345.678.901.234.567.891");
}

void TestLoanFormat::pct_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimal comma") << 9.5 << 2 << "9,5%";
    QTest::newRow("trailing zeros dropped") << 10.0 << 2 << "10%";
    QTest::newRow("zero") << 0.0 << 2 << "0%";
    QTest::newRow("monthly rate hint") << 9.5 / 12 << 3 << "0,792%";
    QTest::newRow("one decimal") << 12.83 << 1 << "12,8%";
    QTest::newRow("integer zeros kept") << 100.0 << 0 << "100%";
    QTest::newRow("loan-to-value") << 125.0 << 0 << "125%";
    QTest::newRow("exact tie away from zero") << 2.5 << 0 << "3%";
    QTest::newRow("exact tie 1.5") << 1.5 << 0 << "2%";
    QTest::newRow("negative exact tie") << -2.5 << 0 << "-3%";
    QTest::newRow("exact tie in the decimals") << 0.125 << 2 << "0,13%";
    QTest::newRow("just below a tie in binary") << 1.005 << 2 << "1%";
    QTest::newRow("rounding carries into the integer") << 9.999 << 2 << "10%";
    QTest::newRow("negative rounding to zero") << -0.001 << 2 << "-0%";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 2 << "—";
}

void TestLoanFormat::pct()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(LoanFormat::pct(value, decimals), text);
    if (decimals == 2)
        QCOMPARE(LoanFormat::pct(value), text);
}

void TestLoanFormat::compact_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("tỷ one decimal") << 2'400'000'000.0 << "2,4 tỷ";
    QTest::newRow("tỷ two decimals") << 1'287'000'000.0 << "1,29 tỷ";
    QTest::newRow("tỷ threshold") << 1'000'000'000.0 << "1 tỷ";
    QTest::newRow("tr whole above 100 million") << 650'000'000.0 << "650 tr";
    QTest::newRow("tr threshold of whole") << 100'000'000.0 << "100 tr";
    QTest::newRow("tr one decimal rounding to 100") << 99'999'999.0 << "100 tr";
    QTest::newRow("tr one decimal") << 4'660'656.0 << "4,7 tr";
    QTest::newRow("tr threshold") << 1'000'000.0 << "1 tr";
    QTest::newRow("tr carries up to 1000") << 999'999'999.0 << "1000 tr";
    QTest::newRow("nghìn") << 950'000.0 << "950 nghìn";
    QTest::newRow("nghìn carries up to 1000") << 999'600.0 << "1000 nghìn";
    QTest::newRow("nghìn threshold") << 1'000.0 << "1 nghìn";
    QTest::newRow("below 1000") << 999.0 << "999";
    QTest::newRow("below 1000 goes through group") << 999.6 << "1.000";
    QTest::newRow("negative tr") << -2'500'000.0 << "-2,5 tr";
    QTest::newRow("negative below 1000") << -500.0 << "-500";
    QTest::newRow("huge amount stays plain") << 1e21 << "1000000000000 tỷ";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "—";
}

void TestLoanFormat::compact()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(LoanFormat::compact(value), text);
}

void TestLoanFormat::vnd_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("monthly payment") << 4'660'655.94 << "4.660.656 ₫";
    QTest::newRow("zero") << 0.0 << "0 ₫";
    QTest::newRow("negative") << -1'500.0 << "-1.500 ₫";
}

void TestLoanFormat::vnd()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(LoanFormat::vnd(value), text);
}

void TestLoanFormat::parseMoney_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("grouped") << "500.000.000" << true << 500'000'000.0;
    QTest::newRow("decimal comma is dropped") << "12,5" << true << 125.0;
    QTest::newRow("with currency") << "4.660.656 ₫" << true << 4'660'656.0;
    QTest::newRow("leading zeros") << "007" << true << 7.0;
    QTest::newRow("zero") << "0" << true << 0.0;
    QTest::newRow("sign is not a digit") << "-500" << true << 500.0;
    QTest::newRow("beyond 64-bit integers") << "1000000000000000000000000000000" << true << 1e30;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("only separators") << " . , ₫" << false << 0.0;
    QTest::newRow("too large for a double") << QString(400, u'9') << false << 0.0;
}

void TestLoanFormat::parseMoney()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> parsed = LoanFormat::parseMoney(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestLoanFormat::parseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal comma") << "9,5" << true << 9.5;
    QTest::newRow("decimal point, trimmed") << "  9.5 " << true << 9.5;
    QTest::newRow("integer") << "10" << true << 10.0;
    QTest::newRow("leading comma") << ",5" << true << 0.5;
    QTest::newRow("trailing comma") << "5," << true << 5.0;
    QTest::newRow("negative") << "-2,5" << true << -2.5;
    QTest::newRow("plus sign") << "+1,25" << true << 1.25;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    QTest::newRow("lone comma") << "," << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("point and comma") << "1.000,5" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("unit typed along") << "9,5%" << false << 0.0;
    QTest::newRow("NaN") << "NaN" << false << 0.0;
    QTest::newRow("overflow") << "1e999" << false << 0.0;
}

void TestLoanFormat::parseDecimal()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> parsed = LoanFormat::parseDecimal(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestLoanFormat::dates_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("monthYear");
    QTest::addColumn<QString>("date");
    QTest::newRow("padded day and month") << QDateTime(QDate(2027, 3, 5), QTime(0, 0)) << "Tháng 3/2027" << "05/03/2027";
    QTest::newRow("two-digit day and month") << QDateTime(QDate(2030, 12, 28), QTime(23, 59)) << "Tháng 12/2030"
                                             << "28/12/2030";
    // 20:00 UTC on 28 Feb is already 1 March in Ho Chi Minh City.
    QTest::newRow("local calendar fields") << QDateTime(QDate(2027, 2, 28), QTime(20, 0), Qt::UTC) << "Tháng 3/2027"
                                           << "01/03/2027";
}

void TestLoanFormat::dates()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, monthYear);
    QFETCH(QString, date);
    QCOMPARE(LoanFormat::monthYear(dateTime), monthYear);
    QCOMPARE(LoanFormat::date(dateTime), date);
}

LARK_TEST_GUILESS_MAIN(TestLoanFormat)
#include "tst_loan_format.moc"
