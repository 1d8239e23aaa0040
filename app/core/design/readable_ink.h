#pragma once
// Text and icons drawn on a filled control: white while it reads on the fill, else near-black.

#include <QColor>

namespace ReadableInk {

// WCAG contrast ratio of two opaque colours, 1 to 21.
double contrast(const QColor &a, const QColor &b);

// Labels on fills are short and bold, so 3:1 is the bar; white is kept wherever it clears it.
QColor on(const QColor &fill);

}  // namespace ReadableInk
