#pragma once
// Builds the classic Velmora theme on a base theme.

#include "core/design/theme_data.h"

class VelmoraThemeX {
public:
    // The classic theme for the brightness, on the base theme's scheme and defaults.
    static ThemeData getTheme(const ThemeData &base, Brightness brightness);
};
