#pragma once
// The colour roles of a theme (primary, surface, outline, ...), and the generators for them.

#include "core/design/brightness.h"

#include <QColor>

struct ColorScheme {
    Brightness brightness = Brightness::light;
    QColor primary, onPrimary;
    QColor secondary, onSecondary;
    QColor tertiary, onTertiary;
    QColor error, onError;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceContainerHighest;
    QColor outline, outlineVariant;

    bool operator==(const ColorScheme &) const = default;

    // The roles that stand in for the older background pair.
    QColor background() const { return surface; }
    QColor onBackground() const { return onSurface; }

    enum class Variant { tonalSpot, monochrome };
    // The toolkit's scheme from a seed colour. Monochrome keeps only the seed's lightness range: greys.
    static ColorScheme fromSeed(const QColor &seed, Brightness brightness, Variant variant = Variant::tonalSpot);
    // The toolkit's default (baseline) scheme.
    static ColorScheme baseline(Brightness brightness);

    ColorScheme lerp(const ColorScheme &other, double t) const;
};
