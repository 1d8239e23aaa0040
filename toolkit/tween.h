#pragma once
// Maps an animation's 0..1 progress onto a range of values (numbers, points, sizes, colours).

#include <QColor>
#include <algorithm>
#include <cmath>

template <typename T>
T lerpValue(const T &a, const T &b, double t)
{
    return a + (b - a) * t;
}

// Channel by channel, alpha included, in 8-bit steps.
inline QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    auto mix = [t](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * t)), 0, 255); };
    const QColor ra = a.toRgb(), rb = b.toRgb();
    return QColor(mix(ra.red(), rb.red()), mix(ra.green(), rb.green()), mix(ra.blue(), rb.blue()),
                  mix(ra.alpha(), rb.alpha()));
}

template <>
inline QColor lerpValue<QColor>(const QColor &a, const QColor &b, double t)
{
    return lerpColor(a, b, t);
}

template <typename T>
struct Tween {
    T begin{};
    T end{};

    T at(double t) const { return lerpValue(begin, end, t); }
};

using ColorTween = Tween<QColor>;
