/*
 * Picks the light or dark kind; for a theme, its colour scheme's brightness decides, not its own
 * field.
 */
#include "core/design/velmora/velmora_color.h"

#include "core/design/theme_data.h"

VelmoraColor velmoraColor(Brightness brightness)
{
    if (brightness == Brightness::light)
        return VelmoraColorLight{};
    return VelmoraColorDark{};
}

VelmoraColor velmoraColor(const ThemeData &theme)
{
    return velmoraColor(theme.colorScheme.brightness);
}
