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
        argb(0xFFFFFFFF), argb(0xFF000000), argb(0xFFFFFFFF), argb(0xFF767676), argb(0xFFD8DADC), argb(0xFFFAFAFA),
        argb(0xFFDBE4F1), argb(0xFFDBE4F1), argb(0xFF25A441), argb(0xFF25A441), argb(0xFFD92D20),
    };
    // Faint text drawn in the surfaces' own colour would vanish on the fill and line colours:
    // dark inkSubtle stands apart from them.
    static const LarkColors dark{
        argb(0xFF111111), argb(0xFFFFFFFF), argb(0xFF111111), argb(0xFF8B8585), argb(0xFF5C6170), argb(0xFF262B37),
        argb(0xFF262B37), argb(0xFF262B37), argb(0xFF25A441), argb(0xFF25A441), argb(0xFFD92D20),
    };
    return brightness == Brightness::light ? light : dark;
}
