#pragma once
// The Debt Wise sample's own look: 24 colour tokens in a light and a dark palette, the type scale, the
// shape and motion scale, the token getter `dw` and the theme the sample's navigator runs under.

#include "core/design/brightness.h"
#include "core/design/text_style.h"
#include "core/design/theme_data.h"
#include "toolkit/box_shadow.h"
#include "toolkit/curve.h"

#include <QColor>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>
#include <utility>

class QWidget;

struct LoanColors {
    QColor canvas;           // page background behind cards
    QColor surface;          // cards, fields, bars, sheets, unselected chip
    QColor surfaceSunken;    // segmented track, stat pill, sunken card and tile, switch track off
    QColor surfaceTint;      // selected chip and segment, navigation indicator, current schedule row
    QColor surfaceInterest;  // interest card, tile and stat pill
    QColor ink;              // main text and icons; snack-bar background
    QColor inkMuted;         // secondary text, units, inactive navigation
    QColor inkSubtle;        // overlines, hints, chevrons
    QColor onTint;           // text and icons on surfaceTint
    QColor primary;          // primary button, focus ring, switch on, seed of the colour scheme
    QColor onPrimary;
    QColor primaryPressed;
    QColor accent;           // Pro only
    QColor onAccent;
    QColor principal;        // principal share in charts and split bars
    QColor interest;         // interest share in charts and split bars
    QColor interestText;     // interest amounts set as text
    QColor positive;         // savings and positive differences
    QColor negative;         // errors, danger button
    QColor chartArea;        // fill under the balance line; text selection
    QColor line;             // dividers, grid, dark-mode card border
    QColor lineStrong;       // field, chip, check-box and outline borders
    QColor ripple;           // ink splash
    QColor scrim;            // modal barrier behind sheets
    bool isDark = false;

    bool operator==(const LoanColors &) const = default;

    static const LoanColors &light();
    static const LoanColors &dark();

    // The 24 tokens in declaration order, by name.
    static const QList<std::pair<QString, QColor LoanColors::*>> &tokens();

    struct Edge {
        qreal width = 1;
        QColor color;
        bool operator==(const Edge &) const = default;
    };
    // Dark palettes separate surfaces by a 1-px line; light ones by shadows, so none there.
    std::optional<Edge> edgeCard() const;
    // Bottom bar and sticky action bar: a hairline along the top edge, plus a soft lift in light mode.
    QList<BoxShadow> shadowRaised() const;
    // Cards, the result hero and schedule rows: two soft shadows in light mode, none in dark mode.
    QList<BoxShadow> shadowCard() const;

    // The other palette from t = 0.5 on, this one before (and always without another): palettes switch
    // at the midpoint of a theme animation rather than blend.
    LoanColors lerp(const LoanColors *other, double t) const;
};

// The ten text styles, all in Manrope; line heights in pixels (as multipliers of the size), letter spacing
// in pixels. They carry no colour: every use takes one from a token.
struct LoanType {
    static const QString family;
    static const TextStyle displayXl;
    static const TextStyle display;
    static const TextStyle headline;
    static const TextStyle title;
    static const TextStyle body;
    static const TextStyle bodySm;
    static const TextStyle label;
    static const TextStyle figure;
    static const TextStyle overline;
    static const TextStyle caption;
};

namespace LoanRadius {
inline constexpr qreal sm = 8;     // chart bubble, check box, selected-year backdrop
inline constexpr qreal md = 16;    // fields, tiles, stat pills, schedule rows, snack bar
inline constexpr qreal lg = 24;    // cards, tappable ripple
inline constexpr qreal xl = 32;    // result hero, sheet top
inline constexpr qreal pill = 999; // buttons, chips, segments, status chips, navigation indicator
}  // namespace LoanRadius

namespace LoanMotion {
inline constexpr std::chrono::milliseconds state{200};   // colours, borders, rotation, expansion
inline constexpr std::chrono::milliseconds figure{500};  // the result figure
inline constexpr std::chrono::milliseconds gauge{700};   // the gauge sweep
// The figure, the gauge and the expansion.
inline const Curve &curve()
{
    return Curves::easeOutCubic;
}
}  // namespace LoanMotion

// What the switch theme resolves for the on (selected) and off states.
struct LoanSwitchTheme {
    QColor thumbOn, thumbOff;
    QColor trackOn, trackOff;
    QColor outlineOn, outlineOff;

    bool operator==(const LoanSwitchTheme &) const = default;
};

// The sample's theme. ThemeData has one extension slot, taken by the host's tokens, so the palette and
// what ThemeData has no field for travel beside it; applyTo puts both on the sample's root.
struct LoanTheme {
    ThemeData data;  // carries no LarkColors
    LoanColors colors;
    QColor splash;     // ink splash of tappable surfaces
    QColor highlight;  // fully transparent: no highlight under a pressed surface
    QColor cursor;
    QColor selection;
    LoanSwitchTheme switchTheme;
    qreal snackBarRadius = LoanRadius::md;
    QColor sheetBarrier;
    QColor sheetDragHandle;
    bool sheetShowsDragHandle = true;

    bool operator==(const LoanTheme &) const = default;

    // Attaches the ThemeData and this record to root, so `dw` and `themeOf` below it agree.
    void applyTo(QWidget *root) const;
};

// The theme for a light or dark brightness.
LoanTheme loanTheme(Brightness brightness);

// The palette of the theme in scope, or the light palette when that theme is not the sample's (the host
// app's theme, or none). Every Debt Wise view reads its colours here.
LoanColors dw(const QWidget *widget);

// The sample's theme record in scope, or null when the theme in scope is not the sample's.
const LoanTheme *loanThemeOf(const QWidget *widget);
