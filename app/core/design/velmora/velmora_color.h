#pragma once
// The classic style's colour kind: views ask whether it is the light kind to pick white or dark surfaces.

#include "core/design/brightness.h"

#include <variant>

struct ThemeData;

struct VelmoraColorLight {
    bool operator==(const VelmoraColorLight &) const = default;
};
struct VelmoraColorDark {
    bool operator==(const VelmoraColorDark &) const = default;
};
using VelmoraColor = std::variant<VelmoraColorLight, VelmoraColorDark>;

inline bool isVelmoraLight(const VelmoraColor &kind)
{
    return std::holds_alternative<VelmoraColorLight>(kind);
}

// The light kind for light; the dark kind for any other brightness.
VelmoraColor velmoraColor(Brightness brightness);
// The kind for the brightness of the theme's colour scheme.
VelmoraColor velmoraColor(const ThemeData &theme);
