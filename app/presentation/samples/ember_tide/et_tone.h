#pragma once
// The colour tone a tracker record carries (workouts, foods, personal records).

#include "ember_tide_colors.h"

#include <QString>

enum class EtTone { primary, protein, carbs, fat, positive, neutral };

// The palette token of the same name; neutral is inkMuted.
QColor color(EtTone tone, const EmberTideColors &colors);
// "EtTone." followed by the value's name.
QString toString(EtTone tone);
