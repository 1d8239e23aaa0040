/*
 * Holds the classic look's text sizes and weights, and pairs them with the colour kind of a given
 * theme. The shared table has no colours, so a style that needs one gets it from the kind on
 * request.
 */
#include "core/design/velmora/velmora_text.h"

#include "core/design/theme_data.h"
#include "core/design/velmora/velmora_palette.h"

namespace {
// Without a height, the style's line height stays unset.
TextStyle style(qreal size, int weight, std::optional<qreal> height = {})
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.height = height;
    return s;
}
}  // namespace

const TextTheme &VelmoraText::classicTextTheme()
{
    // The entries are positional, so their order must follow the fields of TextTheme. The table is
    // built once, on the first call.
    static const TextTheme theme{
        style(56, 400, 1.2), style(40, 400, 1.2), style(32, 400, 1.3),
        style(24, 400, 1.4), style(20, 500, 1.4), style(20, 400, 1.5),
        style(20, 500),      style(15, 400),      style(15, 500),
        style(15, 500),      style(16, 400),      style(12, 400),
        style(15, 500),      style(16, 400),      style(12, 400),
    };
    return theme;
}

TextStyle VelmoraText::textTitleAppbarThemeStyle() const
{
    return style(18, 400).withColor(VelmoraPalette::onSurface(m_kind));
}

TextStyle VelmoraText::tabBarThemeLabelStyle()
{
    return style(15, 500);
}

TextStyle VelmoraText::tabBarThemeUnselectedLabelStyle()
{
    return style(15, 400);
}

VelmoraText velmoraText(const ThemeData &theme)
{
    return VelmoraText(VelmoraText::classicTextTheme(), velmoraColor(theme));
}
