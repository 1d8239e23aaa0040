/*
 * Builds the two palettes on first use and derives borders and shadows from whichever one is
 * asked. The isDark flag alone decides: a light palette yields shadows and no edge, a dark one an
 * edge and empty shadow lists, so a surface can apply both without testing the mode.
 */
#include "ember_tide_colors.h"

namespace {
// Keeps the alpha byte, which QColor's own QRgb constructor ignores; without it the 0x0A shadow
// tint (10/255, about 4%) would turn opaque.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}
}  // namespace

const EmberTideColors &EmberTideColors::light()
{
    // Values are matched to the fields by position, so two swapped colours still compile.
    static const EmberTideColors palette{
        argb(0xFFF3F1EE), argb(0xFFFFFFFF), argb(0xFFEFECE8), argb(0xFFECE8E3), argb(0xFF1B1816),
        argb(0xFF7A736D), argb(0xFFA59E97), argb(0xFFF4535B), argb(0xFFFFFFFF), argb(0xFFFBD9DB),
        argb(0xFF5E8B78), argb(0xFFF0C24B), argb(0xFFE27A5F), argb(0xFF3C8C74), false,
    };
    return palette;
}

const EmberTideColors &EmberTideColors::dark()
{
    static const EmberTideColors palette{
        argb(0xFF121110), argb(0xFF1C1A18), argb(0xFF262320), argb(0xFF2F2B28), argb(0xFFF5F1EC),
        argb(0xFFA8A09A), argb(0xFF6F6862), argb(0xFFFF6A70), argb(0xFFFFFFFF), argb(0xFF4A2326),
        argb(0xFF7FB09B), argb(0xFFF3CF6B), argb(0xFFEE9178), argb(0xFF6CC3A6), true,
    };
    return palette;
}

std::optional<EtEdge> EmberTideColors::edge() const
{
    if (!isDark)
        return std::nullopt;
    return EtEdge{line, 1};
}

QList<BoxShadow> EmberTideColors::glow() const
{
    if (isDark)
        return {};
    QColor c = primary;
    // Changes the local copy only; the palette's primary stays opaque.
    c.setAlphaF(0.28);
    return {BoxShadow{c, {0, 10}, 24, 0}};
}

QList<BoxShadow> EmberTideColors::e1() const
{
    if (isDark)
        return {};
    return {BoxShadow{argb(0x0A1B1816), {0, 1}, 2, 0}, BoxShadow{argb(0x0D1B1816), {0, 8}, 24, 0}};
}

QList<BoxShadow> EmberTideColors::e2() const
{
    if (isDark)
        return {};
    return {BoxShadow{argb(0x1A1B1816), {0, 12}, 32, 0}};
}

EmberTideColors EmberTideColors::lerp(const EmberTideColors *other, double t) const
{
    // At t = 0.49 this palette holds, at 0.5 the other takes over; a null other keeps this one for
    // any t.
    return other && t >= 0.5 ? *other : *this;
}
