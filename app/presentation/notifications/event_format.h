#pragma once
// How the sales views write an event's amount, times, day headings and country.

#include "data/models/alert_event.h"

#include <QDateTime>
#include <QString>

class AppLocalizations;
class QWidget;

// Empty without an amount, the localized "Free" for exactly 0, else formatMoney.
QString amountText(const AppLocalizations &texts, const AlertEvent &event);
// "HH:mm" of the time as given (callers pass local times).
QString clockTime(const QDateTime &time);
// "14 December 2025 · 16:05" in English, the locale's short date and the clock time otherwise.
QString fullDate(const QWidget *context, const QDateTime &time);
QString fullDate(const AppLocalizations &texts, const QDateTime &time);
// The heading of a local day: today, yesterday, else the day and month (and the year when not this
// year). Days are compared as calendar dates, so a day with a daylight-saving change is still one day.
QString dayLabel(const QWidget *context, const QDateTime &day);
QString dayLabel(const AppLocalizations &texts, const QDateTime &day, const QDateTime &now = QDateTime::currentDateTime());
// "🇻🇳 Vietnam (VN)", "🇺🇸 US", or the code alone when it has no flag.
QString countryText(const AlertEvent &event);
// The regional-indicator flag of a two-letter code, else empty.
QString countryFlag(const QString &code);
