/*
 * Two fixed palettes and a type scale become one theme record here, which views then find again by
 * walking up their ancestors. loanTheme picks the palette for a brightness and fills both the
 * general ThemeData and the sample's own extra fields from it, so the two agree. applyTo hangs
 * both on one root widget, and loanThemeOf and dw look them up from below that root. The palettes
 * are function statics, built at the first call and handed out by reference after that.
 */
#include "presentation/samples/debt_wise/loan_theme.h"

#include "toolkit/scope.h"

#include <QWidget>

namespace {

// The top byte is alpha. fromRgba keeps it, whereas the plain QColor(QRgb) constructor would make
// every colour opaque: 0x240E7A5F has alpha 0x24, 36 of 255, or about 14 percent.
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}

// Turns a line height in pixels into the multiple of the font size that TextStyle holds: 48 px at
// size 44 gives about 1.09. The size must not be 0. Letter spacing passes through in pixels.
TextStyle style(qreal size, qreal lineHeightPx, int weight, qreal spacing, bool tabular)
{
    TextStyle s;
    s.family = LoanType::family;
    s.size = size;
    s.height = lineHeightPx / size;
    s.weight = weight;
    s.letterSpacing = spacing;
    s.tabularFigures = tabular;
    return s;
}

}  // namespace

const LoanColors &LoanColors::light()
{
    // The values go to the fields by position, in the declaration order of LoanColors. Nearly all
    // are QColor, so two swapped entries, or a token inserted in the middle of the struct, would
    // still compile and paint the wrong parts.
    static const LoanColors c{
        argb(0xFFF6F2EA), argb(0xFFFFFDF9), argb(0xFFEEE8DC), argb(0xFFE6F3EE), argb(0xFFFCE9E2), argb(0xFF1E1A14),
        argb(0xFF5E574C), argb(0xFF6E665A), argb(0xFF0A4F3E), argb(0xFF0E7A5F), argb(0xFFFFFFFF), argb(0xFF0A5C48),
        argb(0xFFFFB300), argb(0xFF2B1F00), argb(0xFF054236), argb(0xFFE4572E), argb(0xFFB93A1F), argb(0xFF0A6C74),
        argb(0xFFB3261E), argb(0x240E7A5F), argb(0xFFE3DBCD), argb(0xFF8B8274), argb(0x1F0E7A5F), argb(0x991E1A14),
        false,
    };
    return c;
}

const LoanColors &LoanColors::dark()
{
    static const LoanColors c{
        argb(0xFF14110D), argb(0xFF1F1B16), argb(0xFF2B261F), argb(0xFF1A3A31), argb(0xFF3A1F17), argb(0xFFF3EDE3),
        argb(0xFFB8AEA0), argb(0xFFA1978A), argb(0xFFBFE8DC), argb(0xFF4DB6A0), argb(0xFF06201A), argb(0xFF7CCDBB),
        argb(0xFFFFB300), argb(0xFF2B1F00), argb(0xFFC6F4E6), argb(0xFFDB5733), argb(0xFFFF9C7E), argb(0xFF5BC4CF),
        argb(0xFFFF8A80), argb(0x244DB6A0), argb(0xFF322C24), argb(0xFF8F8678), argb(0x334DB6A0), argb(0x99000000),
        true,
    };
    return c;
}

const QList<std::pair<QString, QColor LoanColors::*>> &LoanColors::tokens()
{
    // Pointers to members rather than colours let one list serve both palettes, as in
    // palette.*token. The list is written by hand, so a new token has to be added here as well as
    // to the struct and to both palettes.
    static const QList<std::pair<QString, QColor LoanColors::*>> all{
        {QStringLiteral("canvas"), &LoanColors::canvas},
        {QStringLiteral("surface"), &LoanColors::surface},
        {QStringLiteral("surfaceSunken"), &LoanColors::surfaceSunken},
        {QStringLiteral("surfaceTint"), &LoanColors::surfaceTint},
        {QStringLiteral("surfaceInterest"), &LoanColors::surfaceInterest},
        {QStringLiteral("ink"), &LoanColors::ink},
        {QStringLiteral("inkMuted"), &LoanColors::inkMuted},
        {QStringLiteral("inkSubtle"), &LoanColors::inkSubtle},
        {QStringLiteral("onTint"), &LoanColors::onTint},
        {QStringLiteral("primary"), &LoanColors::primary},
        {QStringLiteral("onPrimary"), &LoanColors::onPrimary},
        {QStringLiteral("primaryPressed"), &LoanColors::primaryPressed},
        {QStringLiteral("accent"), &LoanColors::accent},
        {QStringLiteral("onAccent"), &LoanColors::onAccent},
        {QStringLiteral("principal"), &LoanColors::principal},
        {QStringLiteral("interest"), &LoanColors::interest},
        {QStringLiteral("interestText"), &LoanColors::interestText},
        {QStringLiteral("positive"), &LoanColors::positive},
        {QStringLiteral("negative"), &LoanColors::negative},
        {QStringLiteral("chartArea"), &LoanColors::chartArea},
        {QStringLiteral("line"), &LoanColors::line},
        {QStringLiteral("lineStrong"), &LoanColors::lineStrong},
        {QStringLiteral("ripple"), &LoanColors::ripple},
        {QStringLiteral("scrim"), &LoanColors::scrim},
    };
    return all;
}

std::optional<LoanColors::Edge> LoanColors::edgeCard() const
{
    if (!isDark)
        return std::nullopt;
    return Edge{1, line};
}

QList<BoxShadow> LoanColors::shadowRaised() const
{
    // With no blur and no spread, a shadow shifted up by one pixel shows as a sharp line along the
    // top edge, in both modes.
    QList<BoxShadow> shadows{BoxShadow{line, QPointF(0, -1), 0, 0}};
    if (!isDark)
        shadows << BoxShadow{argb(0x383C2810), QPointF(0, -10), 24, -12};
    return shadows;
}

QList<BoxShadow> LoanColors::shadowCard() const
{
    if (isDark)
        return {};
    return {BoxShadow{argb(0x0F3C2810), QPointF(0, 1), 2, 0}, BoxShadow{argb(0x333C2810), QPointF(0, 10), 24, -14}};
}

LoanColors LoanColors::lerp(const LoanColors *other, double t) const
{
    if (other && t >= 0.5)
        return *other;
    return *this;
}

// The family has to stay above the styles. Objects in one source file are initialised in the order
// they are defined, and each style call below copies the family while it runs.
const QString LoanType::family = QStringLiteral("Manrope");
const TextStyle LoanType::displayXl = style(44, 48, 800, -0.88, true);
const TextStyle LoanType::display = style(32, 38, 800, -0.64, true);
const TextStyle LoanType::headline = style(22, 28, 700, -0.22, false);
const TextStyle LoanType::title = style(16, 22, 700, 0, false);
const TextStyle LoanType::body = style(15, 22, 400, 0, false);
const TextStyle LoanType::bodySm = style(13, 18, 400, 0, false);
const TextStyle LoanType::label = style(14, 20, 700, 0, false);
const TextStyle LoanType::figure = style(15, 20, 700, 0, true);
const TextStyle LoanType::overline = style(12, 16, 700, 0.96, false);
const TextStyle LoanType::caption = style(12, 16, 600, 0, false);

// Both records go on the same widget. loanThemeOf relies on this: at the sample's root it finds
// the LoanTheme key and does not take the ThemeData there for a foreign theme.
void LoanTheme::applyTo(QWidget *root) const
{
    Scope<LoanTheme>::attach(root, *this);
    Scope<ThemeData>::attach(root, data);
}

LoanTheme loanTheme(Brightness brightness)
{
    const LoanColors &c = brightness == Brightness::dark ? LoanColors::dark() : LoanColors::light();

    // The seed gives a full scheme from the primary colour. The five roles set below then take the
    // exact tokens, since derived ones need not match the palette; the other roles stay as
    // derived.
    ColorScheme scheme = ColorScheme::fromSeed(c.primary, brightness);
    scheme.primary = c.primary;
    scheme.onPrimary = c.onPrimary;
    scheme.surface = c.surface;
    scheme.onSurface = c.ink;
    scheme.error = c.negative;

    ThemeData data = ThemeData::fallback(brightness);
    data.brightness = brightness;
    data.colorScheme = scheme;
    data.textTheme = TextTheme::standard(c.ink);
    data.primaryTextTheme = TextTheme::standard(c.onPrimary);
    data.fontFamily = LoanType::family;
    data.primaryColor = c.primary;
    data.scaffoldBackground = c.canvas;
    data.splash = SplashStyle::ripple;

    // The snack bar is inverted, with surface-coloured text on an ink background, so it stands out
    // in either mode. The style is copied because bodySm is a shared constant without a colour.
    TextStyle snackText = LoanType::bodySm;
    snackText.color = c.surface;
    data.snackBar.background = c.ink;
    data.snackBar.contentTextStyle = snackText;
    data.snackBar.pill = false;
    data.snackBar.floating = true;

    data.bottomSheet.background = c.surface;
    data.bottomSheet.topRadius = LoanRadius::xl;
    data.bottomSheet.bottomRadius = 0;
    // Clears the slot for the host's tokens whatever the fallback put there, so the sample's theme
    // carries none of them.
    data.larkColors.reset();

    LoanTheme theme;
    theme.data = data;
    theme.colors = c;
    theme.splash = c.ripple;
    theme.highlight = Qt::transparent;
    theme.cursor = c.primary;
    theme.selection = c.chartArea;
    // The order is thumb, track, outline, each as on then off. When on, the outline has the
    // track's colour and so does not show; when off, lineStrong draws both the thumb and the
    // outline around a sunken track.
    theme.switchTheme = LoanSwitchTheme{c.onPrimary, c.lineStrong, c.primary, c.surfaceSunken, c.primary, c.lineStrong};
    theme.snackBarRadius = LoanRadius::md;
    theme.sheetBarrier = c.scrim;
    theme.sheetDragHandle = c.lineStrong;
    theme.sheetShowsDragHandle = true;
    return theme;
}

const LoanTheme *loanThemeOf(const QWidget *widget)
{
    // The nearest theme decides: a host theme nearer than the sample's hides the sample's palette.
    for (const QWidget *w = widget; w; w = ScopeTree::parentOf(w)) {
        // The LoanTheme key has to be tested before the ThemeData key, because applyTo puts both
        // on one widget. The other way round, the sample's own root would count as a host theme
        // and the result would be null.
        if (ScopeTree::holds(w, Scope<LoanTheme>::key()))
            return Scope<LoanTheme>::find(w);
        if (ScopeTree::holds(w, Scope<ThemeData>::key()))
            return nullptr;
    }
    return nullptr;
}

// Returns a copy of the palette, so a caller may keep it through a whole paint without depending
// on the theme record. Null widgets end in the light palette, since the walk then has nothing to
// visit.
LoanColors dw(const QWidget *widget)
{
    if (const LoanTheme *theme = loanThemeOf(widget))
        return theme->colors;
    return LoanColors::light();
}
