/*
 * Sums a workout's sets and formats an exercise's line, straight from the records' fields.
 */
#include "et_records.h"

QString EtExercise::detail() const
{
    return QStringLiteral("%1 \u00D7 %2 \u00B7 %3").arg(sets).arg(reps).arg(load);
}

int EtWorkout::sets() const
{
    int total = 0;
    for (const EtExercise &e : exercises)
        total += e.sets;
    return total;
}
