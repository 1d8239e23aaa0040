#include "data/models/precise_date_time.h"

#include <algorithm>
#include <limits>

PreciseDateTime::PreciseDateTime(const QDateTime &time, int microsecond)
    : QDateTime(time), m_microsecond(time.isValid() && microsecond > 0 && microsecond < 1000 ? microsecond : 0)
{
}

PreciseDateTime PreciseDateTime::fromMicrosecondsSinceEpoch(qint64 microseconds)
{
    // Floor division, so that an instant before the epoch keeps a positive remainder.
    qint64 ms = microseconds / 1000;
    int rest = int(microseconds % 1000);
    if (rest < 0) {
        rest += 1000;
        --ms;
    }
    return PreciseDateTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime), rest);
}

qint64 PreciseDateTime::toMicrosecondsSinceEpoch() const
{
    // Far beyond any event's year the count would not fit; it stays at the end of the range.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000 - 1;
    const qint64 ms = std::clamp(toMSecsSinceEpoch(), -kLimit, kLimit);
    return ms * 1000 + m_microsecond;
}

int PreciseDateTime::compare(const PreciseDateTime &a, const PreciseDateTime &b)
{
    const QDateTime &x = a, &y = b;
    if (x < y)
        return -1;
    if (y < x)
        return 1;
    // Equal to the millisecond, or both invalid.
    return a.m_microsecond - b.m_microsecond;
}
