/*
 * Holds optional text attributes that can be layered, blended and turned into a QFont, and a theme
 * made of fifteen such styles. An unset field leaves things as they are: merge keeps the
 * receiver's value and font keeps the base font's. The theme's methods apply this style by style,
 * and both types return changed copies instead of altering themselves.
 */
#include "core/design/text_style.h"

#include "toolkit/tween.h"

#include <QFontMetricsF>
#include <cmath>

TextStyle TextStyle::merge(const TextStyle &o) const
{
    TextStyle r = *this;
    if (o.size)
        r.size = o.size;
    if (o.weight)
        r.weight = o.weight;
    if (o.letterSpacing)
        r.letterSpacing = o.letterSpacing;
    if (o.height)
        r.height = o.height;
    if (o.color)
        r.color = o.color;
    if (!o.family.isEmpty())
        r.family = o.family;
    // A plain bool has no unset state, so a merge can turn tabular figures on but not off.
    r.tabularFigures = r.tabularFigures || o.tabularFigures;
    return r;
}

TextStyle TextStyle::withColor(const QColor &c) const
{
    TextStyle r = *this;
    r.color = c;
    return r;
}

TextStyle TextStyle::withSize(qreal s) const
{
    TextStyle r = *this;
    r.size = s;
    return r;
}

TextStyle TextStyle::lerp(const TextStyle &other, double t) const
{
    // Fields that are not blended below, such as weight and family, switch over at the halfway
    // point. Colour and size blend only when both sides set them: size 14 towards 22 at t 0.25
    // gives 16.
    TextStyle r = t < 0.5 ? *this : other;
    if (color && other.color)
        r.color = lerpColor(*color, *other.color, t);
    if (size && other.size)
        r.size = *size + (*other.size - *size) * t;
    return r;
}

QFont TextStyle::font(const QFont &base) const
{
    QFont f = base;
    // The base family stays as the fallback for when the style's own is not available.
    if (!family.isEmpty())
        f.setFamilies({family, base.family()});
    // Qt takes whole pixel sizes above zero, so 13.5 becomes 14 and 0.2 becomes 1.
    if (size)
        f.setPixelSize(std::max(1, int(std::lround(*size))));
    if (weight)
        f.setWeight(QFont::Weight(std::clamp(*weight, 100, 900)));
    if (letterSpacing)
        f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return f;
}

qreal TextStyle::lineHeight(const QFont &f) const
{
    // Uses the style's exact size, not the rounded one of the font: 1.5 times 16 gives 24. If
    // either field is unset, the font's own height is used.
    if (height && size)
        return *height * *size;
    return QFontMetricsF(f).height();
}

namespace {
TextStyle style(qreal size, int weight, qreal spacing, qreal height, const QColor &color)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.letterSpacing = spacing;
    s.height = height;
    s.color = color;
    return s;
}
}  // namespace

TextTheme TextTheme::standard(const QColor &c)
{
    // Filled by position, so the entries must keep the order in which TextTheme declares its
    // fields, from displayLarge to labelSmall. Each gives size, weight, letter spacing and line
    // height multiple; the first has a line of 57 * 1.12 = 63.84 pixels.
    return TextTheme{
        style(57, 400, -0.25, 1.12, c), style(45, 400, 0, 1.16, c),  style(36, 400, 0, 1.22, c),
        style(32, 400, 0, 1.25, c),     style(28, 400, 0, 1.29, c),  style(24, 400, 0, 1.33, c),
        style(22, 400, 0, 1.27, c),     style(16, 500, 0.15, 1.5, c), style(14, 500, 0.1, 1.43, c),
        style(16, 400, 0.5, 1.5, c),    style(14, 400, 0.25, 1.43, c), style(12, 400, 0.4, 1.33, c),
        style(14, 500, 0.1, 1.43, c),   style(12, 500, 0.5, 1.33, c), style(11, 500, 0.5, 1.45, c),
    };
}

TextTheme TextTheme::apply(const QColor &body, const QColor &display) const
{
    TextTheme r = *this;
    // The pointers lead into the copy r, so the theme this is called on keeps its colours.
    for (TextStyle *s : {&r.displayLarge, &r.displayMedium, &r.displaySmall, &r.headlineLarge, &r.headlineMedium,
                         &r.headlineSmall})
        s->color = display;
    for (TextStyle *s : {&r.titleLarge, &r.titleMedium, &r.titleSmall, &r.bodyLarge, &r.bodyMedium, &r.bodySmall,
                         &r.labelLarge, &r.labelMedium, &r.labelSmall})
        s->color = body;
    return r;
}

TextTheme TextTheme::lerp(const TextTheme &o, double t) const
{
    // Also filled by position: swapping two entries would compile and silently exchange their
    // styles.
    return TextTheme{
        displayLarge.lerp(o.displayLarge, t),   displayMedium.lerp(o.displayMedium, t),
        displaySmall.lerp(o.displaySmall, t),   headlineLarge.lerp(o.headlineLarge, t),
        headlineMedium.lerp(o.headlineMedium, t), headlineSmall.lerp(o.headlineSmall, t),
        titleLarge.lerp(o.titleLarge, t),       titleMedium.lerp(o.titleMedium, t),
        titleSmall.lerp(o.titleSmall, t),       bodyLarge.lerp(o.bodyLarge, t),
        bodyMedium.lerp(o.bodyMedium, t),       bodySmall.lerp(o.bodySmall, t),
        labelLarge.lerp(o.labelLarge, t),       labelMedium.lerp(o.labelMedium, t),
        labelSmall.lerp(o.labelSmall, t),
    };
}
