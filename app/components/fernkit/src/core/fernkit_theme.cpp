/*
 * Resolves the colours and fonts for a widget, taking an attached theme whole or building one from
 * the app's colours.
 */
#include "components/fernkit/src/core/fernkit_theme.h"

#include "core/design/lark_theme_x.h"
#include "toolkit/scope.h"

FernkitTheme FernkitTheme::of(const QWidget *widget)
{
    if (const FernkitTheme *theme = Scope<FernkitTheme>::find(widget))
        return *theme;
    // The colour roles the app's theme gives these names.
    const LarkColors colors = lark(widget);
    // Fields not assigned below, such as the fonts and the invalid listTileColor, keep their
    // defaults from the struct.
    FernkitTheme theme;
    theme.primary = colors.ink;
    theme.pageBackground = colors.canvas;
    theme.onSurface = colors.ink;
    theme.onSurfaceVariant = colors.inkMuted;
    theme.highestSurfaceContainer = colors.fill;
    theme.labelSmallColor = colors.inkMuted;
    return theme;
}

QFont FernkitTheme::font(qreal pixelSize, QFont::Weight weight, qreal letterSpacing)
{
    QFont f;
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(weight);
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}
