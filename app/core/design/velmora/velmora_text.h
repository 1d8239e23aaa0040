#pragma once
// The classic text styles: the fixed classic text theme and the colour kind they were made for.

#include "core/design/text_style.h"
#include "core/design/velmora/velmora_color.h"

struct ThemeData;

class VelmoraText {
public:
    VelmoraText(TextTheme textTheme, VelmoraColor kind) : m_textTheme(std::move(textTheme)), m_kind(kind) {}

    // Sizes, weights and line heights only: no colours, no families.
    static const TextTheme &classicTextTheme();

    const TextTheme &textTheme() const { return m_textTheme; }
    VelmoraColor kind() const { return m_kind; }

    // 18, weight 400, black on the light kind and white on the dark one.
    TextStyle textTitleAppbarThemeStyle() const;
    // 15, weight 500 / 400.
    static TextStyle tabBarThemeLabelStyle();
    static TextStyle tabBarThemeUnselectedLabelStyle();

private:
    TextTheme m_textTheme;
    VelmoraColor m_kind;
};

// The classic text styles for the theme's colour kind.
VelmoraText velmoraText(const ThemeData &theme);
