#pragma once
// The tracker's number formatter: whole numbers with "," between groups of three digits.

#include <QString>

// Rounded half away from zero; "-" only when the rounded value is below zero (so -0.4 is "0").
QString etThousands(double x);
