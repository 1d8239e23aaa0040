#include "presentation/notifications/event_format.h"

#include "core/l10n_context.h"
#include "presentation/notifications/format_money.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

const char *const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};

bool englishDates(const AppLocalizations &texts) { return texts.localeName().startsWith(QLatin1String("en")); }

QString englishMonth(const QDate &date) { return QString::fromLatin1(kMonths[date.month() - 1]); }

// A calendar date in the locale's own pattern for the skeleton ("yMd" short date, "MMMd" month and day).
// Its digits are the ones every text of the app writes (Latin in Arabic too), so a line that joins a
// date with a clock time or a count reads in one kind of digit.
QString localizedDate(const AppLocalizations &texts, const QDate &date, const char *skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(texts.localeName().toUtf8().constData());
    locale.setKeywordValue("numbers", "latn", status);
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString::fromUTF8(skeleton), locale, status));
    if (U_FAILURE(status) || !format)
        return QLocale(texts.localeName()).toString(date, QLocale::ShortFormat);
    // The date as noon UTC in a UTC formatter: no time zone can move it to another day.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8("UTC")));
    const UDate when = static_cast<UDate>(QDateTime(date, QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch());
    icu::UnicodeString out;
    format->format(when, out);
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

}  // namespace

QString amountText(const AppLocalizations &texts, const AlertEvent &event)
{
    if (!event.amount)
        return {};
    if (*event.amount == 0)
        return texts.free();
    return formatMoney(*event.amount, event.currency);
}

QString clockTime(const QDateTime &time)
{
    const QTime t = time.time();
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString fullDate(const QWidget *context, const QDateTime &time) { return fullDate(l10n(context), time); }

QString fullDate(const AppLocalizations &texts, const QDateTime &time)
{
    const QDate date = time.date();
    const QString day = englishDates(texts)
        ? QStringLiteral("%1 %2 %3").arg(date.day()).arg(englishMonth(date)).arg(date.year(), 4, 10, QLatin1Char('0'))
        : localizedDate(texts, date, "yMd");
    return day + QStringLiteral(" · ") + clockTime(time);
}

QString dayLabel(const QWidget *context, const QDateTime &day) { return dayLabel(l10n(context), day); }

QString dayLabel(const AppLocalizations &texts, const QDateTime &day, const QDateTime &now)
{
    // Calendar dates, not a day of 86,400 seconds: the day before a clock change is still yesterday.
    const QDate today = now.toLocalTime().date();
    const QDate date = day.toLocalTime().date();
    if (date == today)
        return texts.dateToday();
    if (date == today.addDays(-1))
        return texts.dateYesterday();
    const bool thisYear = date.year() == today.year();
    if (englishDates(texts)) {
        const QString label = QStringLiteral("%1 %2").arg(date.day()).arg(englishMonth(date));
        return thisYear ? label : label + u' ' + QString::number(date.year());
    }
    return localizedDate(texts, date, thisYear ? "MMMd" : "yMd");
}

QString countryText(const AlertEvent &event)
{
    const QString code = event.country.trimmed().toUpper();
    if (code.isEmpty())
        return {};
    const QString place =
        event.countryName.isEmpty() ? code : event.countryName + QStringLiteral(" (") + code + u')';
    return (countryFlag(code) + u' ' + place).trimmed();
}

QString countryFlag(const QString &code)
{
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Z]{2}$"));
    const QString upper = code.trimmed().toUpper();
    if (!twoLetters.match(upper).hasMatch())
        return {};
    const char32_t symbols[] = {char32_t(upper[0].unicode()) + 127397, char32_t(upper[1].unicode()) + 127397};
    return QString::fromUcs4(symbols, 2);
}
