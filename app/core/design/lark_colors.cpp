#include "core/design/lark_colors.h"

#include "toolkit/tween.h"

namespace {
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}
}  // namespace

const LarkColors &LarkColors::light()
{
    static const LarkColors palette{
        argb(0xFFFFFFFF), argb(0xFF0E0E10), argb(0xFFFFFFFF), argb(0xFF6E6E73), argb(0xFF8A8A8F), argb(0xFFF5F5F7),
        argb(0xFFEBEBEE), argb(0xFFEDEDF0), argb(0xFFE8623A), argb(0xFF669070), argb(0xFFD4402F), argb(0xFFC27803),
    };
    return palette;
}

const LarkColors &LarkColors::dark()
{
    static const LarkColors palette{
        argb(0xFF161210), argb(0xFFF5EEE8), argb(0xFF161210), argb(0xFFA99D94), argb(0xFF7F7268), argb(0xFF231D1A),
        argb(0xFF332B26), argb(0xFF2A231F), argb(0xFFFF7A4D), argb(0xFF8CB894), argb(0xFFFF6B5B), argb(0xFFFFB238),
    };
    return palette;
}

LarkColors LarkColors::copyWith(const QColor &newAccent) const
{
    LarkColors copy = *this;
    copy.accent = newAccent;
    return copy;
}

LarkColors LarkColors::lerp(const LarkColors *other, double t) const
{
    if (!other)
        return *this;
    const LarkColors &b = *other;
    return LarkColors{
        lerpColor(canvas, b.canvas, t),       lerpColor(ink, b.ink, t),         lerpColor(onInk, b.onInk, t),
        lerpColor(inkMuted, b.inkMuted, t),   lerpColor(inkSubtle, b.inkSubtle, t), lerpColor(fill, b.fill, t),
        lerpColor(line, b.line, t),           lerpColor(track, b.track, t),     lerpColor(accent, b.accent, t),
        lerpColor(success, b.success, t),     lerpColor(danger, b.danger, t),   lerpColor(warning, b.warning, t),
    };
}
