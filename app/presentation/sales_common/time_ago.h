#pragma once
// A short relative time ("just now", "5m ago", "3h ago", "2d ago", else the date as 2025-03-07).

#include <QDateTime>
#include <QString>
#include <optional>

class AppLocalizations;

// Whole units, truncated; a time in the future is "just now"; no time is "never".
QString timeAgo(const AppLocalizations &texts, const std::optional<QDateTime> &time,
                const QDateTime &now = QDateTime::currentDateTime());
