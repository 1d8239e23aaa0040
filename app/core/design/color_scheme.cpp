/*
 * Builds the colour roles of a theme in three ways: derived from a seed colour, read from fixed
 * tables, or blended between two schemes. The seeded path sends nearly every role through tone(),
 * which keeps the seed's hue and changes only saturation and lightness. Each generator starts from
 * a default scheme whose colours are invalid and fills in the roles one by one, so a role added to
 * the struct has to be set in all three. They share no state and may be called in any order.
 */
#include "core/design/color_scheme.h"

#include "toolkit/tween.h"

#include <cmath>

namespace {
QColor schemeArgb(QRgb v)
{
    // fromRgba() takes the alpha from the top byte, which the plain QColor(QRgb) constructor would
    // ignore, so a value without a leading FF would not be opaque.
    return QColor::fromRgba(v);
}

// A tone (0 black .. 100 white) of the seed's hue and a chroma scaled down for the role.
QColor tone(const QColor &seed, double chroma, int toneValue)
{
    const QColor hsl = seed.toHsl();
    // Qt reports a hue of -1 for a grey, which fromHslF() does not accept; 0 stands in, and with
    // no saturation the hue does not show.
    const double hue = hsl.hslHueF() < 0 ? 0 : hsl.hslHueF();
    // A seed saturation of 0.5 with chroma 0.6 and tone 40 gives saturation 0.3 and lightness 0.4.
    // The conversion to RGB matters for comparing schemes, as QColor's == treats the same colour
    // held in HSL and in RGB as different.
    return QColor::fromHslF(hue, std::clamp(hsl.hslSaturationF() * chroma, 0.0, 1.0), toneValue / 100.0).toRgb();
}
}  // namespace

ColorScheme ColorScheme::fromSeed(const QColor &seed, Brightness b, Variant variant)
{
    const bool light = b == Brightness::light;
    const bool mono = variant == Variant::monochrome;
    // Chroma 0 takes out all saturation, so the monochrome greys come out the same for any seed.
    const double primaryChroma = mono ? 0.0 : 0.6;
    const double secondaryChroma = mono ? 0.0 : 0.25;
    const double neutralChroma = mono ? 0.0 : 0.06;
    ColorScheme s;
    s.brightness = b;
    s.primary = tone(seed, primaryChroma, light ? (mono ? 0 : 40) : (mono ? 100 : 80));
    s.onPrimary = tone(seed, primaryChroma, light ? (mono ? 90 : 100) : (mono ? 10 : 20));
    s.secondary = tone(seed, secondaryChroma, light ? 30 : 80);
    s.onSecondary = tone(seed, secondaryChroma, light ? 100 : 20);
    s.tertiary = tone(seed, secondaryChroma, light ? 40 : 90);
    s.onTertiary = tone(seed, secondaryChroma, light ? 100 : 10);
    // The error pair is fixed, so it keeps its red even in a monochrome scheme.
    s.error = light ? schemeArgb(0xFFBA1A1A) : schemeArgb(0xFFFFB4AB);
    s.onError = light ? schemeArgb(0xFFFFFFFF) : schemeArgb(0xFF690005);
    s.surface = tone(seed, neutralChroma, light ? 98 : 6);
    s.onSurface = tone(seed, neutralChroma, light ? 10 : 90);
    s.onSurfaceVariant = tone(seed, neutralChroma, light ? 30 : 80);
    s.surfaceContainerHighest = tone(seed, neutralChroma, light ? 90 : 22);
    s.outline = tone(seed, neutralChroma, light ? 50 : 60);
    s.outlineVariant = tone(seed, neutralChroma, light ? 80 : 30);
    return s;
}

ColorScheme ColorScheme::baseline(Brightness b)
{
    ColorScheme s;
    s.brightness = b;
    if (b == Brightness::light) {
        s.primary = schemeArgb(0xFF6750A4), s.onPrimary = schemeArgb(0xFFFFFFFF);
        s.secondary = schemeArgb(0xFF625B71), s.onSecondary = schemeArgb(0xFFFFFFFF);
        s.tertiary = schemeArgb(0xFF7D5260), s.onTertiary = schemeArgb(0xFFFFFFFF);
        s.error = schemeArgb(0xFFB3261E), s.onError = schemeArgb(0xFFFFFFFF);
        s.surface = schemeArgb(0xFFFEF7FF), s.onSurface = schemeArgb(0xFF1D1B20), s.onSurfaceVariant = schemeArgb(0xFF49454F);
        s.surfaceContainerHighest = schemeArgb(0xFFE6E0E9);
        s.outline = schemeArgb(0xFF79747E), s.outlineVariant = schemeArgb(0xFFCAC4D0);
    } else {
        s.primary = schemeArgb(0xFFD0BCFF), s.onPrimary = schemeArgb(0xFF381E72);
        s.secondary = schemeArgb(0xFFCCC2DC), s.onSecondary = schemeArgb(0xFF332D41);
        s.tertiary = schemeArgb(0xFFEFB8C8), s.onTertiary = schemeArgb(0xFF492532);
        s.error = schemeArgb(0xFFF2B8B5), s.onError = schemeArgb(0xFF601410);
        s.surface = schemeArgb(0xFF141218), s.onSurface = schemeArgb(0xFFE6E0E9), s.onSurfaceVariant = schemeArgb(0xFFCAC4D0);
        s.surfaceContainerHighest = schemeArgb(0xFF36343B);
        s.outline = schemeArgb(0xFF938F99), s.outlineVariant = schemeArgb(0xFF49454F);
    }
    return s;
}

ColorScheme ColorScheme::lerp(const ColorScheme &o, double t) const
{
    ColorScheme r;
    // Brightness cannot be blended, so it switches at the midpoint: 0.49 still gives this scheme's
    // value, 0.5 already the other's.
    r.brightness = t < 0.5 ? brightness : o.brightness;
    r.primary = lerpColor(primary, o.primary, t);
    r.onPrimary = lerpColor(onPrimary, o.onPrimary, t);
    r.secondary = lerpColor(secondary, o.secondary, t);
    r.onSecondary = lerpColor(onSecondary, o.onSecondary, t);
    r.tertiary = lerpColor(tertiary, o.tertiary, t);
    r.onTertiary = lerpColor(onTertiary, o.onTertiary, t);
    r.error = lerpColor(error, o.error, t);
    r.onError = lerpColor(onError, o.onError, t);
    r.surface = lerpColor(surface, o.surface, t);
    r.onSurface = lerpColor(onSurface, o.onSurface, t);
    r.onSurfaceVariant = lerpColor(onSurfaceVariant, o.onSurfaceVariant, t);
    r.surfaceContainerHighest = lerpColor(surfaceContainerHighest, o.surfaceContainerHighest, t);
    r.outline = lerpColor(outline, o.outline, t);
    r.outlineVariant = lerpColor(outlineVariant, o.outlineVariant, t);
    return r;
}
