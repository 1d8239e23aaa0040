#pragma once
// A date-time that also keeps the microseconds below its millisecond, which QDateTime drops: the
// backend's event times carry them, and events a fraction of a millisecond apart keep their order.

#include <QDateTime>

class PreciseDateTime : public QDateTime {
public:
    PreciseDateTime() = default;
    // Implicit: a QDateTime is this with no microseconds past its millisecond.
    PreciseDateTime(const QDateTime &time, int microsecond = 0);

    // Local time; invalid beyond QDateTime's range.
    static PreciseDateTime fromMicrosecondsSinceEpoch(qint64 microseconds);
    qint64 toMicrosecondsSinceEpoch() const;
    // 0 to 999: the microseconds past the millisecond.
    int microsecond() const { return m_microsecond; }

    // Negative, zero or positive as a is before, at or after b; a plain QDateTime has no microseconds.
    static int compare(const PreciseDateTime &a, const PreciseDateTime &b);

    // Against a plain QDateTime too, so that neither side's operators make the comparison ambiguous.
#define LARK_PRECISE_COMPARISON(op)                                                                              \
    friend bool operator op(const PreciseDateTime &a, const PreciseDateTime &b) { return compare(a, b) op 0; }   \
    friend bool operator op(const PreciseDateTime &a, const QDateTime &b) { return compare(a, b) op 0; }         \
    friend bool operator op(const QDateTime &a, const PreciseDateTime &b) { return compare(a, b) op 0; }
    LARK_PRECISE_COMPARISON(==)
    LARK_PRECISE_COMPARISON(!=)
    LARK_PRECISE_COMPARISON(<)
    LARK_PRECISE_COMPARISON(<=)
    LARK_PRECISE_COMPARISON(>)
    LARK_PRECISE_COMPARISON(>=)
#undef LARK_PRECISE_COMPARISON

private:
    int m_microsecond = 0;
};
