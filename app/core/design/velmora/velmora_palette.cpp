#include "core/design/velmora/velmora_palette.h"

namespace {
QColor argb(QRgb v)
{
    return QColor::fromRgba(v);
}
}  // namespace

const LarkColors &VelmoraPalette::larkColors(Brightness brightness)
{
    static const LarkColors light{
        argb(0xFFFFFFFF), argb(0xFF000000), argb(0xFFFFFFFF), argb(0xFF767676), argb(0xFF878A90), argb(0xFFFAFAFA),
        argb(0xFFDBE4F1), argb(0xFFDBE4F1), argb(0xFF25A441), argb(0xFF25A441), argb(0xFFD92D20), argb(0xFFC27803),
    };
    // Text keeps 3 : 1 on the page and on the fill; the divider stands apart from the fill, so a
    // thumb or border drawn in it shows on a filled track or card.
    static const LarkColors dark{
        argb(0xFF111111), argb(0xFFFFFFFF), argb(0xFF111111), argb(0xFF8B8585), argb(0xFF7D8393), argb(0xFF262B37),
        argb(0xFF3A4152), argb(0xFF262B37), argb(0xFF25A441), argb(0xFF25A441), argb(0xFFF04438), argb(0xFFF5A524),
    };
    return brightness == Brightness::light ? light : dark;
}
