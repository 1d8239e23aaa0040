/*
 * Wraps an easing function in a value type: the factories store a callable, and transform guards
 * its input and ends before calling it. Bézier curves are solved numerically on each call, while
 * the last two table entries use closed formulas.
 */
#include "toolkit/curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// One coordinate of the Bézier at parameter u; the end points 0 and 1 are built in, so only the
// control values are passed.
double bezierAt(double p1, double p2, double u)
{
    const double v = 1 - u;
    return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
}

// y at the u where x(u) = t, found by bisection (x is monotonic for control x in [0, 1]).
double solveBezier(double a, double b, double c, double d, double t)
{
    // Forty halvings narrow u to about 1e-12, but the loop usually ends sooner, once x is within
    // 1e-7 of t.
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        const double x = bezierAt(a, c, mid);
        if (std::abs(x - t) < 1e-7) {
            lo = hi = mid;
            break;
        }
        (x < t ? lo : hi) = mid;
    }
    return bezierAt(b, d, (lo + hi) / 2);
}

}  // namespace

Curve::Curve() : m_f([](double t) { return t; }) {}

Curve Curve::cubic(double a, double b, double c, double d)
{
    return fromFunction([a, b, c, d](double t) { return solveBezier(a, b, c, d, t); });
}

Curve Curve::fromFunction(std::function<double(double)> f)
{
    Curve curve;
    curve.m_f = std::move(f);
    return curve;
}

double Curve::transform(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    // Pins the ends whatever the function gives: elasticOut's formula yields about 1.001 at t = 1.
    if (t == 0.0 || t == 1.0)
        return t;
    return m_f(t);
}

Curve Curve::flipped() const
{
    // Captures a copy of the function, not this, so the flipped curve can outlive its source.
    auto f = m_f;
    return fromFunction([f](double t) { return 1 - f(1 - t); });
}

const Curve Curves::linear;
const Curve Curves::ease = Curve::cubic(0.25, 0.1, 0.25, 1.0);
const Curve Curves::easeIn = Curve::cubic(0.42, 0.0, 1.0, 1.0);
const Curve Curves::easeOut = Curve::cubic(0.0, 0.0, 0.58, 1.0);
const Curve Curves::easeInOut = Curve::cubic(0.42, 0.0, 0.58, 1.0);
const Curve Curves::easeInCubic = Curve::cubic(0.55, 0.055, 0.675, 0.19);
const Curve Curves::easeOutCubic = Curve::cubic(0.215, 0.61, 0.355, 1.0);
const Curve Curves::easeInOutCubic = Curve::cubic(0.645, 0.045, 0.355, 1.0);
const Curve Curves::easeInQuad = Curve::cubic(0.55, 0.085, 0.68, 0.53);
const Curve Curves::easeOutQuad = Curve::cubic(0.25, 0.46, 0.45, 0.94);
const Curve Curves::fastOutSlowIn = Curve::cubic(0.4, 0.0, 0.2, 1.0);
const Curve Curves::decelerate = Curve::fromFunction([](double t) { return 1.0 - (1.0 - t) * (1.0 - t); });
const Curve Curves::elasticOut = Curve::fromFunction([](double t) {
    constexpr double period = 0.4;
    // A quarter-period shift makes the sine start at -1, so the curve starts at 0. It overshoots
    // on the way: t = 0.2 gives 1.25.
    const double s = period / 4.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - s) * (2.0 * std::numbers::pi) / period) + 1.0;
});
