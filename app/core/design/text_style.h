#pragma once
// A text style (size, weight, spacing, line height, colour) and the fifteen styles of a text theme.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

struct TextStyle {
    std::optional<qreal> size;
    std::optional<int> weight;  // 100..900
    std::optional<qreal> letterSpacing;
    std::optional<qreal> height;  // line height as a multiple of the size
    std::optional<QColor> color;
    QString family;
    bool tabularFigures = false;

    bool operator==(const TextStyle &) const = default;

    // The fields other sets win.
    TextStyle merge(const TextStyle &other) const;
    TextStyle withColor(const QColor &c) const;
    TextStyle withSize(qreal s) const;
    TextStyle lerp(const TextStyle &other, double t) const;

    // The base font with this style's family, pixel size, weight and spacing applied.
    QFont font(const QFont &base = QFont()) const;
    // The line box height in pixels (the font's own height when no line height is set).
    qreal lineHeight(const QFont &font) const;
};

struct TextTheme {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;

    bool operator==(const TextTheme &) const = default;

    // The toolkit's default type scale, coloured for the brightness's on-surface colour.
    static TextTheme standard(const QColor &onSurface);
    // Body, title and label styles take body; display and headline styles take display.
    TextTheme apply(const QColor &body, const QColor &display) const;
    TextTheme lerp(const TextTheme &other, double t) const;
};
