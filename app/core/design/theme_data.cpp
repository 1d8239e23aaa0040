/*
 * Resolves the theme a widget draws with: the one Scope finds for it, or else a default built from
 * the baseline colour scheme. It also blends two themes into the frames of a transition.
 */
#include "core/design/theme_data.h"

#include "toolkit/scope.h"
#include "toolkit/tween.h"

ThemeData ThemeData::fallback(Brightness brightness)
{
    ThemeData t;
    t.brightness = brightness;
    t.colorScheme = ColorScheme::baseline(brightness);
    t.textTheme = TextTheme::standard(t.colorScheme.onSurface);
    t.primaryTextTheme = TextTheme::standard(t.colorScheme.onPrimary);
    t.primaryColor = brightness == Brightness::light ? t.colorScheme.primary : t.colorScheme.surface;
    t.scaffoldBackground = t.colorScheme.surface;
    return t;
}

ThemeData ThemeData::lerp(const ThemeData &other, double t) const
{
    // Copying one whole side first decides each field that is not overwritten below: at t = 0.49
    // the fonts and control themes are this theme's, at 0.5 the other's. The blends read both
    // originals, not r.
    ThemeData r = t < 0.5 ? *this : other;
    r.colorScheme = colorScheme.lerp(other.colorScheme, t);
    r.textTheme = textTheme.lerp(other.textTheme, t);
    r.primaryTextTheme = primaryTextTheme.lerp(other.primaryTextTheme, t);
    r.primaryColor = lerpColor(primaryColor, other.primaryColor, t);
    r.scaffoldBackground = lerpColor(scaffoldBackground, other.scaffoldBackground, t);
    // Like the palette's own lerp: with nothing to blend towards, this theme's tokens stay.
    if (larkColors)
        r.larkColors = larkColors->lerp(other.larkColors ? &*other.larkColors : nullptr, t);
    return r;
}

ThemeData themeOf(const QWidget *widget)
{
    if (const ThemeData *theme = Scope<ThemeData>::find(widget))
        return *theme;
    return ThemeData::fallback();
}
