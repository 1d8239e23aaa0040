#pragma once
// The tracker's theme for a brightness: a ThemeData for what the toolkit's controls read, the palette,
// and the looks ThemeData has no field for. Applying it puts both on one root.

#include "ember_tide_colors.h"

#include "core/design/brightness.h"
#include "core/design/text_style.h"
#include "core/design/theme_data.h"

#include <functional>

class QWidget;

struct EtPopupMenuTheme {
    QColor color;
    QColor surfaceTint;  // transparent: no tint
    qreal radius = 16;
    QColor sideColor;
    qreal sideWidth = 1;
    TextStyle textStyle;

    bool operator==(const EtPopupMenuTheme &) const = default;
};

struct EtSwitchTheme {
    QColor thumbOn, thumbOff;
    QColor trackOn, trackOff;
    QColor outlineOn, outlineOff;

    bool operator==(const EtSwitchTheme &) const = default;
};

struct EtSelectionTheme {
    QColor cursor;
    QColor selection;
    QColor handle;

    bool operator==(const EtSelectionTheme &) const = default;
};

struct EmberTideTheme {
    // No LarkColors: the palette below is the theme's one set of tokens.
    ThemeData data;
    EmberTideColors colors;

    QColor splash;     // primary at alpha 0.1
    QColor highlight;  // transparent
    QColor snackBarAction;
    qreal snackBarRadius = 16;
    QColor bottomSheetTint;  // transparent
    QColor dragHandle;
    EtPopupMenuTheme popupMenu;
    EtSwitchTheme switches;
    EtSelectionTheme selection;

    bool operator==(const EmberTideTheme &) const = default;

    // Puts the theme above root's subtree: themeOf and et below it both see it.
    void apply(QWidget *root) const;
    // Takes the theme off root again.
    static void remove(QWidget *root);

    // ThemeData blends as it does; the palette and the rest switch at the midpoint.
    EmberTideTheme lerp(const EmberTideTheme &other, double t) const;
};

EmberTideTheme emberTideTheme(Brightness brightness);

// The tracker theme in scope, or null outside the tracker.
const EmberTideTheme *emberTideThemeOf(const QWidget *widget);

// The palette of the tracker theme in scope, or the light palette when there is none.
EmberTideColors et(const QWidget *widget);
