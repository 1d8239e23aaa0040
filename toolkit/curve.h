#pragma once
// An easing curve from [0, 1] to [0, 1], and the standard table of them.

#include <functional>

class Curve {
public:
    // The identity (linear) curve.
    Curve();
    // A cubic Bézier from (0, 0) to (1, 1) with control points (a, b) and (c, d).
    static Curve cubic(double a, double b, double c, double d);
    static Curve fromFunction(std::function<double(double)> f);

    // t is clamped to [0, 1]; the ends map exactly to 0 and 1.
    double transform(double t) const;
    double operator()(double t) const { return transform(t); }

    // The same curve run backwards: 1 - f(1 - t).
    Curve flipped() const;

private:
    std::function<double(double)> m_f;
};

struct Curves {
    static const Curve linear;
    static const Curve ease;
    static const Curve easeIn;
    static const Curve easeOut;
    static const Curve easeInOut;
    static const Curve easeInCubic;
    static const Curve easeOutCubic;
    static const Curve easeInOutCubic;
    static const Curve easeInQuad;
    static const Curve easeOutQuad;
    static const Curve fastOutSlowIn;
    static const Curve decelerate;
    static const Curve elasticOut;  // not a Bézier: a decaying sine with period 0.4
};
