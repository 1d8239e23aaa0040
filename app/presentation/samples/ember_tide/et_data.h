#pragma once
// The tracker's built-in tables: session and plan workouts, programs, foods, monthly weights and the
// personal records, plus the month and weekday names its screens use.

#include "ember_tide_colors.h"
#include "et_records.h"

#include <QStringList>
#include <array>

namespace EtData {

// The daily energy target in kilocalories.
inline constexpr int kcalTarget = 2550;

// The Workouts tab's individual sessions, in table order.
const QList<EtWorkout> &sessions();
// Today's plan workouts, indexed by the controller's plan (0..2).
const QList<EtWorkout> &planWorkouts();
const QList<EtProgram> &programs();
// The four foods a fresh log starts with.
const QList<EtFood> &seedFoods();
// The Nutrition tab's chips.
const QList<EtQuickAdd> &quickAdds();
// Offered by the "Log food" sheet after the quick-add foods.
const QList<EtFood> &extraFoods();
// The quick-add foods followed by the extra foods.
QList<EtFood> logFoodChoices();
// Monthly body weights in kilograms, oldest first; the last is the current month.
const QList<double> &monthlyWeights();

struct RecordRow {
    QString lift;
    QString value;
    int daysAgo = 0;
    bool isNew = false;
    QString icon;
    EtTone tone = EtTone::neutral;
};
const QList<RecordRow> &recordRows();

// "Jan" .. "Dec".
const QStringList &monthAbbreviations();
// "Monday" .. "Sunday".
const QStringList &weekdayNames();

}  // namespace EtData

// The two gradient colours of a program photo (the index taken modulo 4), start colour first.
std::array<QColor, 2> etPhotoColors(const EmberTideColors &palette, int photo);
