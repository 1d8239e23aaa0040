#pragma once
// The fixed colours of the classic Velmora look, and the LarkColors the classic style carries.

#include "core/design/brightness.h"
#include "core/design/lark_colors.h"
#include "core/design/velmora/velmora_color.h"

#include <QColor>

namespace VelmoraPalette {

inline QColor green() { return QColor::fromRgba(0xFF25A441); }
inline QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
inline QColor black() { return QColor::fromRgba(0xFF000000); }
// Cards, groups and sheets on the dark kind.
inline QColor darkSurface() { return QColor::fromRgba(0xFF1C1C1C); }
// Bars and page backgrounds on the dark kind.
inline QColor darkBar() { return QColor::fromRgba(0xFF111111); }
inline QColor unselectedNav() { return QColor::fromRgba(0xFF95989D); }
// The classic card's border: the green at alpha 50.
inline QColor cardBorder() { return QColor::fromRgba(0x3225A441); }

// White for the light kind, FF1C1C1C otherwise.
inline QColor surface(const VelmoraColor &kind) { return isVelmoraLight(kind) ? white() : darkSurface(); }
// Black text on light surfaces, white on dark ones.
inline QColor onSurface(const VelmoraColor &kind) { return isVelmoraLight(kind) ? black() : white(); }
inline QColor bar(const VelmoraColor &kind) { return isVelmoraLight(kind) ? white() : darkBar(); }

const LarkColors &larkColors(Brightness brightness);

}  // namespace VelmoraPalette
