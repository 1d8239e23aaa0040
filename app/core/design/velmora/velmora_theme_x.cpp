/*
 * Assembles the classic theme in layers: a fallback theme for the brightness, then the adjusted
 * colour scheme, text themes and control settings on top. Of the base theme only the colour scheme
 * is read; its fonts, control themes and larkColors do not carry over. The requested brightness,
 * not the base's, picks every light or dark variant.
 */
#include "core/design/velmora/velmora_theme_x.h"

#include "core/design/velmora/velmora_palette.h"
#include "core/design/velmora/velmora_text.h"

namespace {
TextStyle label(qreal size, int weight, const QColor &color)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.color = color;
    return s;
}
}  // namespace

ThemeData VelmoraThemeX::getTheme(const ThemeData &base, Brightness brightness)
{
    const VelmoraColor kind = velmoraColor(brightness);
    const bool dark = !isVelmoraLight(kind);
    const VelmoraText text(VelmoraText::classicTextTheme(), kind);

    // Works on a copy: roles not set below, such as onPrimary, keep the base's colours.
    ColorScheme scheme = base.colorScheme;
    scheme.primary = VelmoraPalette::green();
    scheme.brightness = brightness;
    scheme.onSurface = dark ? VelmoraPalette::white() : VelmoraPalette::black();
    scheme.surface = dark ? VelmoraPalette::darkSurface() : VelmoraPalette::white();

    // Must come before the assignments below, since it replaces the whole theme. Fields left alone
    // from here on have the fallback's values, and larkColors stays empty.
    ThemeData t = ThemeData::fallback(brightness);
    t.brightness = brightness;
    t.fontFamily = QStringLiteral("Segoe");
    // Replaces the fallback's text styles, which were made with scheme colours, by ones that carry
    // no colour.
    t.textTheme = VelmoraText::classicTextTheme();
    t.primaryTextTheme = VelmoraText::classicTextTheme();
    t.colorScheme = scheme;
    t.primaryColor = VelmoraPalette::green();
    // On the dark kind the page is 111111 and the scheme's surface 1C1C1C, so cards stand out from
    // it; on the light kind both are white.
    t.scaffoldBackground = dark ? VelmoraPalette::darkBar() : VelmoraPalette::white();

    // The selected tab label stays black on the dark kind too.
    t.tabBar.indicatorColor = VelmoraPalette::green();
    t.tabBar.indicatorWidth = 2;
    t.tabBar.labelColor = VelmoraPalette::black();
    t.tabBar.labelStyle = VelmoraText::tabBarThemeLabelStyle();
    t.tabBar.unselectedLabelColor = dark ? VelmoraPalette::white() : VelmoraPalette::black();
    t.tabBar.unselectedLabelStyle = VelmoraText::tabBarThemeUnselectedLabelStyle();

    // Both labels share size and weight, so selecting an item changes only the colour.
    t.bottomNavigationBar.selectedLabel = label(10, 500, VelmoraPalette::green());
    t.bottomNavigationBar.unselectedLabel = label(10, 500, VelmoraPalette::unselectedNav());

    t.elevatedButton.shape = ButtonShape::roundedRect;
    t.elevatedButton.radius = 8;
    t.elevatedButton.minHeight = 44;
    t.elevatedButton.fullWidth = true;
    t.elevatedButton.zeroInsets = true;
    t.elevatedButton.elevation = 0;

    t.textButton.shape = ButtonShape::roundedRect;
    t.textButton.radius = 8;

    t.outlinedButton.shape = ButtonShape::roundedRect;
    t.outlinedButton.radius = 8;
    t.outlinedButton.zeroInsets = true;
    t.outlinedButton.minHeight = 44;
    t.outlinedButton.fullWidth = true;

    // The same choice as the page background, so with no elevation the bar merges into the page.
    t.appBar.background = dark ? VelmoraPalette::darkBar() : VelmoraPalette::white();
    t.appBar.elevation = 0;
    t.appBar.height = 44;
    t.appBar.titleStyle = text.textTitleAppbarThemeStyle();

    t.bottomSheet.background = dark ? VelmoraPalette::darkSurface() : VelmoraPalette::white();
    t.bottomSheet.elevation = 0;
    // Only the top corners are rounded; the bottom ones stay square.
    t.bottomSheet.topRadius = 16;
    t.bottomSheet.bottomRadius = 0;

    // The order is left, top, right, bottom: 12 at the sides, 10 above and below.
    t.input.contentInsets = QMarginsF(12, 10, 12, 10);
    t.input.filled = false;
    t.input.fillColor = VelmoraPalette::white();
    t.input.floatingLabelAuto = true;
    t.input.labelAtStart = true;
    t.input.dense = false;
    t.input.collapsed = false;
    return t;
}
