/*
 * Builds a whole theme from one of two palettes. The palette first fills a colour scheme, the
 * scheme goes into a fallback theme, and then the text styles and each component's look are
 * overridden. The palette is also stored in the theme itself, which is where lark() finds it for
 * widgets that paint with the tokens directly. Steps that read the scheme have to stay below its
 * overrides.
 */
#include "core/design/lark_theme.h"

namespace {
// An empty argument leaves that attribute unset: changes({}, 800, -0.8) sets weight and letter
// spacing but gives no size or height.
TextStyle changes(std::optional<qreal> size, std::optional<int> weight, std::optional<qreal> spacing,
                  std::optional<qreal> height = {})
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.letterSpacing = spacing;
    s.height = height;
    return s;
}
}  // namespace

ThemeData LarkTheme::of(Brightness brightness)
{
    const LarkColors &p = brightness == Brightness::dark ? LarkColors::dark() : LarkColors::light();

    // The seed supplies the roles that are not named below; the assignments after it replace the
    // generated colours with exact palette ones.
    ColorScheme scheme = ColorScheme::fromSeed(p.ink, brightness, ColorScheme::Variant::monochrome);
    scheme.primary = p.ink;
    scheme.onPrimary = p.onInk;
    scheme.surface = p.canvas;
    scheme.onSurface = p.ink;
    scheme.onSurfaceVariant = p.inkMuted;
    scheme.outline = p.line;
    scheme.outlineVariant = p.line;
    scheme.surfaceContainerHighest = p.fill;
    scheme.tertiary = p.accent;

    ThemeData t = ThemeData::fallback(brightness);
    t.colorScheme = scheme;
    // Light uses the ink here and dark uses the canvas, since scheme.surface was set to it above.
    t.primaryColor = brightness == Brightness::light ? scheme.primary : scheme.surface;
    t.scaffoldBackground = p.canvas;
    t.splash = SplashStyle::sparkle;
    t.larkColors = p;

    // The ink is applied to the whole set first; bodySmall and labelSmall are turned to the muted
    // ink afterwards.
    TextTheme text = TextTheme::standard(scheme.onSurface).apply(p.ink, p.ink);
    text.displaySmall = text.displaySmall.merge(changes(34, 800, -1.2, 1.08));
    text.headlineMedium = text.headlineMedium.merge(changes({}, 800, -0.8));
    text.headlineSmall = text.headlineSmall.merge(changes({}, 800, -0.6));
    text.titleLarge = text.titleLarge.merge(changes({}, 800, -0.5));
    text.titleMedium = text.titleMedium.merge(changes({}, 700, -0.2));
    text.bodyMedium = text.bodyMedium.withColor(p.ink);
    text.bodySmall = text.bodySmall.withColor(p.inkMuted);
    TextStyle labelSmall;
    labelSmall.weight = 600;
    labelSmall.color = p.inkMuted;
    text.labelSmall = text.labelSmall.merge(labelSmall);
    t.textTheme = text;
    // For text on the primary colour: it starts from the standard set again, so the sizes and
    // weights changed above do not carry over.
    t.primaryTextTheme = TextTheme::standard(scheme.onPrimary);

    t.divider = DividerThemeData{p.line, 1, 1};

    t.appBar.background = p.canvas;
    t.appBar.elevation = 0;
    t.appBar.scrolledUnderElevation = 0;
    t.appBar.transparentSurfaceTint = true;

    t.navigationBar.background = p.canvas;
    t.navigationBar.elevation = 0;
    t.navigationBar.transparentSurfaceTint = true;
    t.navigationBar.indicator = p.fill;

    t.filledButton.background = p.ink;
    t.filledButton.foreground = p.onInk;

    t.textButton.foreground = p.inkMuted;
    t.textButton.textStyle = changes(16, 600, {});

    t.input.filled = true;
    t.input.fillColor = p.fill;
    TextStyle hint;
    hint.color = p.inkSubtle;
    hint.weight = 600;
    t.input.hintStyle = hint;
    t.input.contentInsets = QMarginsF(20, 18, 20, 18);
    t.input.floatingLabelAuto = true;
    t.input.labelAtStart = true;
    t.input.dense = false;
    t.input.collapsed = false;
    t.input.alignLabelWithHint = false;
    t.input.radius = 18;
    // At rest the field has no border and is marked out by its fill alone; focus brings the ink
    // border of 2.
    t.input.borderColor.reset();
    t.input.borderWidth = 0;
    t.input.focusedBorderColor = p.ink;
    t.input.focusedBorderWidth = 2;

    t.outlinedButton.shape = ButtonShape::stadium;
    t.outlinedButton.foreground = p.ink;
    t.outlinedButton.sideColor = p.line;
    t.outlinedButton.sideWidth = 1.5;
    t.outlinedButton.textStyle = changes(16, 700, {});

    t.progress.color = p.ink;
    t.progress.linearTrack = p.track;

    // The bar swaps the page's colours, with ink behind and onInk for the text, so it stands out
    // in both brightnesses.
    t.snackBar.background = p.ink;
    TextStyle snackText;
    snackText.color = p.onInk;
    snackText.weight = 600;
    t.snackBar.contentTextStyle = snackText;
    t.snackBar.pill = true;
    t.snackBar.floating = true;
    return t;
}
