#pragma once
// Picks the theme for a UI style: the adaptive theme with the chosen accent, or the classic one.

#include "core/design/theme_data.h"
#include "core/ui_style.h"

class StyleThemes {
public:
    // The classic style ignores the accent.
    static ThemeData of(UiStyle style, Brightness brightness, const QColor &accent);

private:
    static ThemeData adaptive(Brightness brightness, const QColor &accent);
    static ThemeData velmora(Brightness brightness);
};
