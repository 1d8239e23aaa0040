/*
 * Turns one palette into a complete theme value and carries it down a widget tree. emberTideTheme
 * picks the light or dark palette and derives the toolkit's ThemeData and the tracker's own looks
 * from it. apply attaches both as separate scopes on one root, remove detaches them, and views
 * read the palette back through et.
 */
#include "ember_tide_theme.h"

#include "et_type.h"

#include "toolkit/scope.h"
#include "toolkit/tween.h"

namespace {
QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(alpha);
    return c;
}
}  // namespace

EmberTideTheme emberTideTheme(Brightness brightness)
{
    const EmberTideColors &p = brightness == Brightness::dark ? EmberTideColors::dark() : EmberTideColors::light();
    const QColor white(0xFF, 0xFF, 0xFF);

    // The seed fills the roles not set below; the palette's colours must come after it, or the
    // generated ones would replace them.
    ColorScheme scheme = ColorScheme::fromSeed(p.primary, brightness);
    scheme.primary = p.primary;
    scheme.onPrimary = white;
    scheme.surface = p.surface;
    scheme.onSurface = p.ink;
    scheme.onSurfaceVariant = p.inkMuted;
    scheme.outline = p.line;
    scheme.outlineVariant = p.line;
    scheme.surfaceContainerHighest = p.surfaceSunken;

    EmberTideTheme t;
    ThemeData &d = t.data;
    d = ThemeData::fallback(brightness);
    d.colorScheme = scheme;
    d.textTheme = TextTheme::standard(p.ink);
    d.primaryTextTheme = TextTheme::standard(white);
    d.fontFamily = EtType::family();
    // In the dark theme this is the surface; the accent is in colorScheme.primary.
    d.primaryColor = brightness == Brightness::light ? scheme.primary : scheme.surface;
    d.scaffoldBackground = p.canvas;
    d.divider.color = p.line;
    d.snackBar.floating = true;
    d.snackBar.background = p.ink;
    d.snackBar.contentTextStyle = EtType::label().withColor(p.canvas);
    d.bottomSheet.background = p.surface;
    d.bottomSheet.topRadius = 28;
    d.bottomSheet.bottomRadius = 0;
    d.larkColors.reset();

    t.colors = p;
    t.splash = withAlpha(p.primary, 0.1);
    t.highlight = Qt::transparent;
    // The bar's background is ink, so on dark the action moves 35 percent of the way from primary
    // towards canvas, the colour of the bar's text.
    t.snackBarAction = p.isDark ? lerpColor(p.primary, p.canvas, 0.35) : p.primary;
    t.snackBarRadius = 16;
    t.bottomSheetTint = Qt::transparent;
    t.dragHandle = p.line;
    t.popupMenu = EtPopupMenuTheme{p.surface, Qt::transparent, 16, p.line, 1, EtType::label().withColor(p.ink)};
    // Filled by position: on before off, for thumb, track and outline. All six are QColors, so a
    // swapped pair would still compile.
    t.switches = EtSwitchTheme{white, p.inkSubtle, p.primary, p.surfaceSunken, p.primary, p.line};
    t.selection = EtSelectionTheme{p.primary, withAlpha(p.primary, 0.24), p.primary};
    return t;
}

void EmberTideTheme::apply(QWidget *root) const
{
    // The tracker theme first, so that a view repainting for the ThemeData change already reads
    // the new palette.
    Scope<EmberTideTheme>::attach(root, *this);
    Scope<ThemeData>::attach(root, data);
}

void EmberTideTheme::remove(QWidget *root)
{
    Scope<EmberTideTheme>::detach(root);
    Scope<ThemeData>::detach(root);
}

EmberTideTheme EmberTideTheme::lerp(const EmberTideTheme &other, double t) const
{
    // Fields not blended below come whole from one side: this at t = 0.49, other from 0.5 on.
    EmberTideTheme r = t < 0.5 ? *this : other;
    r.data = data.lerp(other.data, t);
    r.colors = colors.lerp(&other.colors, t);
    return r;
}

const EmberTideTheme *emberTideThemeOf(const QWidget *widget)
{
    return Scope<EmberTideTheme>::find(widget);
}

EmberTideColors et(const QWidget *widget)
{
    if (const EmberTideTheme *theme = emberTideThemeOf(widget))
        return theme->colors;
    return EmberTideColors::light();
}
