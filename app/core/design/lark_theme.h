#pragma once
// The adaptive style's theme for a brightness, with the palette's own accent.

#include "core/design/theme_data.h"

class LarkTheme {
public:
    static ThemeData of(Brightness brightness);
};
