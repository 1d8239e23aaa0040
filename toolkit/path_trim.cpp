/*
 * Cuts stretches out of painter paths by arc length. A path is first split into contours, and each
 * contour is flattened into a list of line and cubic segments with measured lengths. The cutter
 * walks that list with a running length and keeps the overlap of each segment with the wanted
 * range. Lines are cut by simple proportion, while cubics need a search for the matching curve
 * parameter, so cut curves stay cubics.
 */
#include "toolkit/path_trim.h"

#include <algorithm>
#include <cmath>

namespace {

struct Segment {
    bool cubic;
    QPointF p0, c1, c2, p1;
    // Pieces made by cubicPart carry 0 here, so measure them again before relying on it.
    qreal length;
};

QPointF lerp(QPointF a, QPointF b, qreal t) { return a + (b - a) * t; }

// The part of a cubic between parameters u0 and u1.
Segment cubicPart(const Segment &s, qreal u0, qreal u1)
{
    // De Casteljau's construction: g is the point on the curve at u, and the intermediate points
    // become the control points of each half.
    auto splitLeft = [](Segment c, qreal u) {
        const QPointF a = lerp(c.p0, c.c1, u), b = lerp(c.c1, c.c2, u), d = lerp(c.c2, c.p1, u);
        const QPointF e = lerp(a, b, u), f = lerp(b, d, u), g = lerp(e, f, u);
        return Segment{true, c.p0, a, e, g, 0};
    };
    auto splitRight = [](Segment c, qreal u) {
        const QPointF a = lerp(c.p0, c.c1, u), b = lerp(c.c1, c.c2, u), d = lerp(c.c2, c.p1, u);
        const QPointF e = lerp(a, b, u), f = lerp(b, d, u), g = lerp(e, f, u);
        return Segment{true, g, f, d, c.p1, 0};
    };
    Segment right = u0 > 0 ? splitRight(s, u0) : s;
    // After the left cut the remaining curve runs from 0 to 1 again, so u1 is rescaled: 0.25 to
    // 0.75 gives 0.5 / 0.75 = 2/3. At u0 = 1 the divisor would be zero.
    const qreal rest = u0 < 1 ? (u1 - u0) / (1 - u0) : 0;
    return rest < 1 ? splitLeft(right, rest) : right;
}

qreal cubicLength(const Segment &s)
{
    QPainterPath p(s.p0);
    p.cubicTo(s.c1, s.c2, s.p1);
    return p.length();
}

// The parameter of a cubic at which the arc length from its start reaches len.
qreal cubicParamAt(const Segment &s, qreal len)
{
    if (len <= 0)
        return 0;
    if (len >= s.length)
        return 1;
    qreal lo = 0, hi = 1;
    // Length grows with the parameter, so bisection works; 30 halvings narrow the range to about
    // 1e-9.
    for (int i = 0; i < 30; ++i) {
        const qreal mid = (lo + hi) / 2;
        (cubicLength(cubicPart(s, 0, mid)) < len ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

QList<Segment> segmentsOf(const QPainterPath &contour)
{
    QList<Segment> out;
    QPointF cur;
    for (int i = 0; i < contour.elementCount(); ++i) {
        const QPainterPath::Element e = contour.elementAt(i);
        if (e.isMoveTo()) {
            cur = e;
        } else if (e.isLineTo()) {
            const QPointF to = e;
            out.append(Segment{false, cur, cur, to, to, std::hypot(to.x() - cur.x(), to.y() - cur.y())});
            cur = to;
        } else if (e.isCurveTo() && i + 2 < contour.elementCount()) {
            Segment s{true, cur, contour.elementAt(i), contour.elementAt(i + 1), contour.elementAt(i + 2), 0};
            s.length = cubicLength(s);
            out.append(s);
            cur = s.p1;
            // A curve takes three elements; the loop's own step covers the first.
            i += 2;
        }
    }
    return out;
}

}  // namespace

QList<QPainterPath> pathContours(const QPainterPath &path)
{
    QList<QPainterPath> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || out.isEmpty())
            out.append(QPainterPath(QPointF(e)));
        if (e.isLineTo()) {
            out.last().lineTo(e);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            out.last().cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    return out;
}

QPainterPath extractPath(const QPainterPath &contour, qreal from, qreal to)
{
    QPainterPath out;
    from = std::max<qreal>(0, from);
    if (to <= from)
        return out;
    qreal at = 0;
    bool started = false;
    for (const Segment &s : segmentsOf(contour)) {
        const qreal end = at + s.length;
        if (end >= from && at <= to && s.length > 0) {
            // With two 10-long lines and a range of 5 to 12, the first gives 5 to 10 and the
            // second 0 to 2.
            const qreal a = std::clamp(from - at, qreal(0), s.length);
            const qreal b = std::clamp(to - at, qreal(0), s.length);
            if (s.cubic) {
                const Segment part = cubicPart(s, cubicParamAt(s, a), cubicParamAt(s, b));
                // Only the first piece moves, so the later ones stay joined to it.
                if (!started)
                    out.moveTo(part.p0);
                out.cubicTo(part.c1, part.c2, part.p1);
            } else {
                const QPointF pa = lerp(s.p0, s.p1, a / s.length), pb = lerp(s.p0, s.p1, b / s.length);
                if (!started)
                    out.moveTo(pa);
                out.lineTo(pb);
            }
            started = true;
        }
        at = end;
        if (at >= to)
            break;
    }
    return out;
}

QPainterPath trimPath(const QPainterPath &path, qreal t)
{
    QPainterPath out;
    if (t <= 0)
        return out;
    for (const QPainterPath &c : pathContours(path)) {
        // Whole contours are copied as they are, without the search.
        if (t >= 1)
            out.addPath(c);
        else
            out.addPath(extractPath(c, 0, c.length() * t));
    }
    return out;
}
