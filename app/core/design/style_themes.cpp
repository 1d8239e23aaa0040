#include "core/design/style_themes.h"

#include "core/design/lark_theme.h"
#include "core/design/velmora/velmora_palette.h"
#include "core/design/velmora/velmora_theme_x.h"

ThemeData StyleThemes::of(UiStyle style, Brightness brightness, const QColor &accent)
{
    if (style == UiStyle::classic)
        return velmora(brightness);
    return adaptive(brightness, accent);
}

ThemeData StyleThemes::adaptive(Brightness brightness, const QColor &accent)
{
    ThemeData t = LarkTheme::of(brightness);
    t.larkColors = t.larkColors->copyWith(accent);
    t.colorScheme.tertiary = accent;
    t.splash = SplashStyle::sparkle;
    // This desktop build stands in for the Mac one, whose pages slide in horizontally.
    t.pageTransition = PageTransition::horizontalSlide;
    return t;
}

ThemeData StyleThemes::velmora(Brightness brightness)
{
    // The base of the same brightness: the theme keeps its scheme's other colours (the muted text
    // of dialogs, errors), which the light base would leave dark on the dark surfaces.
    ThemeData t = VelmoraThemeX::getTheme(ThemeData::fallback(brightness), brightness);
    t.larkColors = VelmoraPalette::larkColors(brightness);
    return t;
}
