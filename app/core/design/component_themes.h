/*
 * Holds plain values that describe how controls look, one struct for each kind of control, with no
 * behaviour beyond comparison. Optional fields can tell "not set" from a chosen value; plain
 * numbers and flags cannot, and carry their default directly. The structs do not refer to each
 * other, and each compares field by field, so two themes can be checked for a difference.
 */
#pragma once
// The per-control parts of a theme (bars, buttons, inputs, ...); an unset field keeps the toolkit default.

#include "core/design/text_style.h"

#include <QColor>
#include <QMarginsF>
#include <optional>

enum class ButtonShape { stadium, roundedRect };

struct ButtonThemeData {
    std::optional<ButtonShape> shape;
    qreal radius = 0;  // for roundedRect
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    std::optional<QColor> sideColor;
    // Not optional: a width of 0 set on purpose looks the same as one left alone.
    qreal sideWidth = 0;
    std::optional<TextStyle> textStyle;
    std::optional<qreal> minHeight;
    bool fullWidth = false;
    bool zeroInsets = false;
    std::optional<qreal> elevation;

    // Includes fields added later without further work, provided their types have ==. An empty
    // optional differs from one that holds a value, even when that value matches the toolkit
    // default.
    bool operator==(const ButtonThemeData &) const = default;
};

struct AppBarThemeData {
    std::optional<QColor> background;
    std::optional<qreal> elevation;
    std::optional<qreal> scrolledUnderElevation;
    bool transparentSurfaceTint = false;
    std::optional<qreal> height;
    std::optional<TextStyle> titleStyle;

    bool operator==(const AppBarThemeData &) const = default;
};

struct NavigationBarThemeData {
    std::optional<QColor> background;
    std::optional<qreal> elevation;
    bool transparentSurfaceTint = false;
    std::optional<QColor> indicator;

    bool operator==(const NavigationBarThemeData &) const = default;
};

struct BottomNavigationBarThemeData {
    std::optional<TextStyle> selectedLabel;    // its colour is the selected item colour
    std::optional<TextStyle> unselectedLabel;

    bool operator==(const BottomNavigationBarThemeData &) const = default;
};

struct TabBarThemeData {
    std::optional<QColor> indicatorColor;
    qreal indicatorWidth = 2;
    std::optional<QColor> labelColor;
    std::optional<TextStyle> labelStyle;
    std::optional<QColor> unselectedLabelColor;
    std::optional<TextStyle> unselectedLabelStyle;

    bool operator==(const TabBarThemeData &) const = default;
};

struct BottomSheetThemeData {
    std::optional<QColor> background;
    std::optional<qreal> elevation;
    // Separate radii for the two ends, so by default only the top corners are rounded.
    qreal topRadius = 28;
    qreal bottomRadius = 0;

    bool operator==(const BottomSheetThemeData &) const = default;
};

struct InputThemeData {
    bool filled = false;
    std::optional<QColor> fillColor;
    std::optional<TextStyle> hintStyle;
    // QMarginsF takes left, top, right, bottom: 12 at the sides, 16 above and below.
    QMarginsF contentInsets{12, 16, 12, 16};
    bool floatingLabelAuto = true;
    bool labelAtStart = true;
    bool dense = false;
    bool collapsed = false;
    bool alignLabelWithHint = false;
    qreal radius = 4;
    std::optional<QColor> borderColor;  // none: no visible side
    qreal borderWidth = 0;
    std::optional<QColor> focusedBorderColor;
    // Independent of borderWidth, so a field with no visible side at rest can still have one of
    // width 2 on focus.
    qreal focusedBorderWidth = 2;

    bool operator==(const InputThemeData &) const = default;
};

struct DividerThemeData {
    std::optional<QColor> color;
    qreal space = 16;
    qreal thickness = 1;

    bool operator==(const DividerThemeData &) const = default;
};

struct ProgressThemeData {
    std::optional<QColor> color;
    std::optional<QColor> linearTrack;

    bool operator==(const ProgressThemeData &) const = default;
};

struct SnackBarThemeData {
    std::optional<QColor> background;
    std::optional<TextStyle> contentTextStyle;
    // A plain flag: false also stands for "not set".
    bool pill = false;
    bool floating = false;

    bool operator==(const SnackBarThemeData &) const = default;
};
