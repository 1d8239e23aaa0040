/*
 * Chooses between white and near-black for a fill by comparing relative luminances.
 */
#include "core/design/readable_ink.h"

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double ReadableInk::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 terms keep the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableInk::on(const QColor &fill)
{
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor nearBlack(0x0E, 0x0E, 0x10);
    // Pure yellow gives white only about 1.07, so near-black is returned.
    if (contrast(white, fill) >= 3.0 || contrast(white, fill) >= contrast(nearBlack, fill))
        return white;
    return nearBlack;
}
