// How the sales views write money, days, dates, countries and badges.
#include "support/test_main.h"
#include "l10n/lookup_app_localizations.h"
#include "presentation/sales_common/time_ago.h"
#include "presentation/notifications/event_badge.h"
#include "presentation/notifications/event_format.h"
#include "presentation/notifications/format_money.h"

#include <QtTest>
#include <ctime>

namespace {

// English supplies the exact strings the tests compare. French is checked through its own
// catalogue entries or by what its text must and must not contain, so a reworded translation
// doesn't break these tests.
const AppLocalizations &english() { return lookupAppLocalizations(Locale("en")); }
const AppLocalizations &french() { return lookupAppLocalizations(Locale("fr")); }

// Builds the time in the process's own zone, which the entry point sets to Europe/Berlin before
// any test runs. Left out, hour and minute give midnight, the form in which the day labels receive
// a day.
QDateTime local(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// Leaves the amount unset on purpose: amountTextOfEvents relies on an event that has no price at
// all, which is not the same as a price of zero.
AlertEvent withLabel(const QString &label, const QString &type = {})
{
    AlertEvent e;
    e.id = "e";
    e.at = QDateTime::currentDateTime();
    e.label = label;
    e.type = type;
    return e;
}

}  // namespace

// Each slot ending in _data fills a table, and Qt Test then runs the slot of the same name once
// per row. The expected texts are written for the Europe/Berlin zone, so the class has to be
// started by the entry point at the end, which sets that zone first.
class TestEventFormat : public QObject {
    Q_OBJECT
private slots:
    void money_data();
    void money();
    void amountTextOfEvents();
    void clockAndFullDate();
    void dayLabelsAcrossDaylightSaving_data();
    void dayLabelsAcrossDaylightSaving();
    void dayLabelsInOtherLanguages();
    void flagsAndCountries_data();
    void flagsAndCountries();
    void badges_data();
    void badges();
    void badgeWidgetHasNoSizeWithoutText();
};

void TestEventFormat::money_data()
{
    // Column names and types must match the QFETCH calls in money(); a mismatch shows up only when
    // the test runs, not when it compiles.
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("expected");

    // Currency codes count the same in either case; the jpy and chf rows depend on this too.
    QTest::newRow("usd lower case") << 2450.5 << "usd" << "US$2,450.50";
    // The sign stands before the symbol, so the result is -€9.99 and not €-9.99.
    QTest::newRow("negative euro") << -9.99 << "EUR" << "-€9.99";
    // Negative zero compares equal to zero but carries a sign bit, which plain number formatting
    // would print as -0.00. No sign may appear here.
    QTest::newRow("negative zero euro") << -0.0 << "EUR" << "€0.00";
    QTest::newRow("pound") << 1234567.891 << "GBP" << "£1,234,567.89";
    QTest::newRow("yen no decimals") << 1500.0 << "JPY" << "¥1,500";
    // A half goes up to 1. Rounding halves to the even neighbour, as some formatting routines do,
    // would give ¥0.
    QTest::newRow("half yen") << 0.5 << "jpy" << "¥1";
    QTest::newRow("won") << 12000.4 << "KRW" << "₩12,000";
    QTest::newRow("rupee") << 99.0 << "INR" << "₹99.00";
    // The dong symbol follows the digits without a blank, while the minus sign stays in front of
    // them.
    QTest::newRow("dong after, no blank") << -1250000.0 << "VND" << "-1,250,000₫";
    // Rupiah are written whole, so 1999.99 becomes 2,000, with the code after a blank in place of
    // a symbol.
    QTest::newRow("rupiah rounds") << 1999.99 << "IDR" << "2,000 IDR";
    // A currency without a symbol keeps its two decimals and is followed by its code in capitals.
    QTest::newRow("code without symbol") << 12.5 << "chf" << "12.50 CHF";
    // An empty code must not leave a trailing blank behind the number.
    QTest::newRow("no currency") << 5.0 << "" << "5.00";
    QTest::newRow("million no currency") << 1000000.0 << "" << "1,000,000.00";
    QTest::newRow("three digits no separator") << 999.0 << "USD" << "US$999.00";
    // The separators have to follow from the rounded number: 999.995 becomes 1000.00 and only then
    // needs a comma. Grouping the digits before rounding would miss it.
    QTest::newRow("rounding carries a group") << 999.995 << "USD" << "US$1,000.00";
}

void TestEventFormat::money()
{
    QFETCH(double, amount);
    QFETCH(QString, currency);
    QFETCH(QString, expected);
    QCOMPARE(formatMoney(amount, currency), expected);
}

void TestEventFormat::amountTextOfEvents()
{
    AlertEvent e = withLabel("Purchase");
    QCOMPARE(amountText(english(), e), QString());
    // Zero is a price and reads "Free", even with no currency set; the unset amount above gives no
    // text.
    e.amount = 0;
    QCOMPARE(amountText(english(), e), QString("Free"));
    e.amount = 4.99;
    e.currency = "eur";
    QCOMPARE(amountText(english(), e), QString("€4.99"));
}

void TestEventFormat::clockAndFullDate()
{
    QCOMPARE(clockTime(local(2025, 12, 14, 6, 5)), QString("06:05"));
    QCOMPARE(clockTime(local(2025, 12, 14, 23, 59)), QString("23:59"));
    QCOMPARE(fullDate(english(), local(2025, 12, 14, 16, 5)), QString("14 December 2025 · 16:05"));
    const QString fr = fullDate(french(), local(2025, 12, 14, 16, 5));
    // The exact French wording is left open. Only the day, the time at the end and the absence of
    // the English month are fixed.
    QVERIFY2(fr.endsWith(" · 16:05") && fr.contains("14") && !fr.contains("December"), qPrintable(fr));
    // Arabic dates, day headings and relative times share one kind of digit: the Latin ones every
    // Arabic text of the app writes.
    const AppLocalizations &arabic = lookupAppLocalizations(Locale("ar"));
    // Three texts are joined so that one loop can check them all. 3 March lies far from 18
    // December, so the heading has to be a date with digits, and the 22 minutes between the two
    // times put a number into the relative time.
    const QString line = fullDate(arabic, local(2026, 12, 18, 1, 0)) + QStringLiteral(" · ")
                         + timeAgo(arabic, local(2026, 12, 18, 1, 0), local(2026, 12, 18, 1, 22))
                         + QStringLiteral(" · ") + dayLabel(arabic, local(2026, 3, 3), local(2026, 12, 18));
    // QChar::isDigit accepts the decimal digits of every script, Arabic-Indic ones included, so
    // any digit outside 0 to 9 fails here.
    for (const QChar c : line)
        QVERIFY2(!c.isDigit() || (c >= QLatin1Char('0') && c <= QLatin1Char('9')), qPrintable(line));
    // Without this the loop would also pass on a line that has no digits at all.
    QVERIFY2(line.contains(QStringLiteral("2026")) && line.contains(QStringLiteral("01:00")), qPrintable(line));
}

void TestEventFormat::dayLabelsAcrossDaylightSaving_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("day");
    QTest::addColumn<QString>("expected");

    // Europe/Berlin: 30 March 2025 has 23 hours, 26 October 2025 has 25.
    QTest::newRow("today") << local(2025, 3, 31, 0, 30) << local(2025, 3, 31) << "Today";
    // Midnight of 30 March lies only 23.5 hours back: 23 for the short day and half an hour since.
    // Dividing elapsed hours by 24 would give 0 days and "Today", so calendar dates must be
    // compared.
    QTest::newRow("yesterday was 23 hours long") << local(2025, 3, 31, 0, 30) << local(2025, 3, 30) << "Yesterday";
    QTest::newRow("the day of the change is today") << local(2025, 3, 30, 23, 0) << local(2025, 3, 30) << "Today";
    // Here 35 hours have passed since the start of 26 October, 25 for the long day and 10 since
    // midnight, yet the dates differ by one.
    QTest::newRow("yesterday was 25 hours long") << local(2025, 10, 27, 10, 0) << local(2025, 10, 26) << "Yesterday";
    QTest::newRow("day before yesterday") << local(2025, 10, 27, 10, 0) << local(2025, 10, 25) << "25 October";
    QTest::newRow("this year, no year") << local(2025, 10, 27) << local(2025, 3, 3) << "3 March";
    // Two days back, but in another year than now, so the year is written.
    QTest::newRow("last year carries it") << local(2026, 1, 1, 9) << local(2025, 12, 30) << "30 December 2025";
    // "Yesterday" takes precedence over the change of year.
    QTest::newRow("new year's eve is yesterday") << local(2026, 1, 1, 9) << local(2025, 12, 31) << "Yesterday";
}

void TestEventFormat::dayLabelsAcrossDaylightSaving()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, day);
    QFETCH(QString, expected);
    // In a zone without these clock changes the rows could pass without testing the 23 and 25 hour
    // days, so a wrong zone fails first.
    QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Europe/Berlin"));
    QCOMPARE(dayLabel(english(), day, now), expected);
}

void TestEventFormat::dayLabelsInOtherLanguages()
{
    const QDateTime now = local(2025, 10, 27, 10);
    QCOMPARE(dayLabel(french(), local(2025, 10, 27), now), french().dateToday());
    QCOMPARE(dayLabel(french(), local(2025, 10, 26), now), french().dateYesterday());
    const QString thisYear = dayLabel(french(), local(2025, 3, 3), now);
    QVERIFY2(thisYear.contains("3") && !thisYear.contains("2025") && !thisYear.contains("March"), qPrintable(thisYear));
    const QString lastYear = dayLabel(french(), local(2024, 3, 3), now);
    // A date format may shorten the year to two digits. The day is 3, so a 24 in the text can only
    // come from the year.
    QVERIFY2(lastYear.contains("2024") || lastYear.contains("24"), qPrintable(lastYear));
    // Today as the clock says now, through the widget-less overload's default.
    QCOMPARE(dayLabel(english(), QDateTime(QDate::currentDate(), QTime(0, 0))), QString("Today"));
}

void TestEventFormat::flagsAndCountries_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("countryName");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("text");

    QTest::newRow("vn with name") << "vn" << "Vietnam" << QStringLiteral("🇻🇳") << QStringLiteral("🇻🇳 Vietnam (VN)");
    // Blanks around the code are dropped and lower case is raised, as in the row above. With no
    // name, the code alone follows the flag.
    QTest::newRow("US without name") << " US " << "" << QStringLiteral("🇺🇸") << QStringLiteral("🇺🇸 US");
    QTest::newRow("three letters") << "USA" << "" << "" << "USA";
    // Flags are pairs of regional indicator symbols, which exist only for the letters A to Z, so a
    // code with a digit has none and is shown as it stands.
    QTest::newRow("digit") << "1A" << "" << "" << "1A";
    QTest::newRow("EU1 has no flag") << "EU1" << "" << "" << "EU1";
    // The name alone is not enough: without a code the text stays empty.
    QTest::newRow("empty") << "" << "Nowhere" << "" << "";
}

void TestEventFormat::flagsAndCountries()
{
    QFETCH(QString, country);
    QFETCH(QString, countryName);
    QFETCH(QString, flag);
    QFETCH(QString, text);
    QCOMPARE(countryFlag(country), flag);
    AlertEvent e = withLabel("Purchase");
    e.country = country;
    e.countryName = countryName;
    QCOMPARE(countryText(e), text);
}

void TestEventFormat::badges_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tone");
    QTest::addColumn<bool>("check");

    // The tones travel as int, so the enum needs no metatype of its own for the table or for
    // printing a failed comparison.
    const int good = int(BadgeTone::good), accent = int(BadgeTone::accent), bad = int(BadgeTone::bad),
              neutral = int(BadgeTone::neutral);
    QTest::newRow("trial") << "Trial" << "" << "TRIAL" << good << true;
    // This label is replaced by another word, not merely put in capitals.
    QTest::newRow("conversion") << "Trial converted" << "" << "CONVERSION" << good << false;
    QTest::newRow("new sub") << "New sub" << "" << "NEW SUB" << accent << false;
    QTest::newRow("pro plan") << "Pro plan" << "" << "PRO PLAN" << accent << false;
    QTest::newRow("renewal") << "Renewal" << "" << "RENEWAL" << good << false;
    QTest::newRow("intro offer") << "Intro offer" << "" << "INTRO OFFER" << good << false;
    QTest::newRow("billing issue") << "Billing issue" << "" << "BILLING ISSUE" << bad << false;
    QTest::newRow("type when no label") << "" << "Refund" << "REFUND" << bad << false;
    // The text is put in capitals either way, but the tone is looked up by exact case: "refund"
    // stays neutral where "Refund" above is bad.
    QTest::newRow("case matters") << "refund" << "" << "REFUND" << neutral << false;
    // With both given, the label is used and the type "X" leaves no trace.
    QTest::newRow("unknown") << "Paused" << "X" << "PAUSED" << neutral << false;
    QTest::newRow("nothing") << "" << "" << "" << neutral << false;
}

void TestEventFormat::badges()
{
    QFETCH(QString, label);
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(int, tone);
    QFETCH(bool, check);
    const BadgeDescription badge = BadgeDescription::of(withLabel(label, type));
    QCOMPARE(badge.text, text);
    QCOMPARE(int(badge.tone), tone);
    QCOMPARE(badge.checkMark, check);
    QCOMPARE(toneColor(LarkColors::light(), BadgeTone::bad), LarkColors::light().danger);
    QCOMPARE(toneColor(LarkColors::light(), BadgeTone::neutral), LarkColors::light().inkMuted);
}

void TestEventFormat::badgeWidgetHasNoSizeWithoutText()
{
    EventBadge empty(withLabel(""));
    QCOMPARE(empty.sizeHint(), QSize(0, 0));
    EventBadge trial(withLabel("Trial"));
    EventBadge renewal(withLabel("Renewal"));
    // Only lower bounds are checked, as the text's exact size depends on the fonts of the machine.
    QVERIFY(trial.sizeHint().width() > 12 + 16);
    QVERIFY(trial.sizeHint().height() > 6);
    // The size hint has to follow the new event; a hint kept from "Trial" would leave a gap in the
    // row.
    trial.setEvent(withLabel(""));
    QCOMPARE(trial.sizeHint(), QSize(0, 0));
    // The badge is never shown, so no layout sizes it. It takes its own hint before grab() paints
    // it into a pixmap.
    renewal.resize(renewal.sizeHint());
    renewal.grab();  // paints without a theme above it
}

// Has its own entry because the zone must be set before the application and the first local time
// exist; tzset() makes the C library read TZ again. The badges are widgets, so a QApplication is
// needed.
LARK_TEST_ENTRY
{
    // Day labels are checked across this zone's clock changes.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QApplication app(argc, argv);
    TestEventFormat test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_event_format.moc"
