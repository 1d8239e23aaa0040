/*
 * Finds the theme in scope for a widget, to read its palette once or to be told when it changes.
 */
#include "core/design/lark_theme_x.h"

#include "core/design/theme_data.h"
#include "toolkit/scope.h"

LarkColors lark(const QWidget *widget)
{
    const ThemeData *theme = Scope<ThemeData>::find(widget);
    if (theme && theme->larkColors)
        return *theme->larkColors;
    return LarkColors::light();
}

void followTheme(QWidget *widget, std::function<void()> onChange)
{
    Scope<ThemeData>::listen(widget, std::move(onChange));
}
