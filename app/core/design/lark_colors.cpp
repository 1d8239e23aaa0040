/*
 * Holds two fixed palettes and derives new ones by value, leaving the source palette unchanged.
 * The palettes and lerp() fill the struct by position, so their order must match the field
 * declarations; a token added or moved in the struct must be added or moved in all three places.
 */
#include "core/design/lark_colors.h"

#include "toolkit/tween.h"

namespace {
QColor colorArgb(QRgb value)
{
    // fromRgba() keeps the alpha byte, which the QColor constructor for a QRgb ignores.
    return QColor::fromRgba(value);
}
}  // namespace

const LarkColors &LarkColors::light()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. onInk equals canvas here, as it does in the dark palette.
    static const LarkColors palette{
        colorArgb(0xFFFFFFFF), colorArgb(0xFF0E0E10), colorArgb(0xFFFFFFFF), colorArgb(0xFF6E6E73), colorArgb(0xFF8A8A8F), colorArgb(0xFFF5F5F7),
        colorArgb(0xFFEBEBEE), colorArgb(0xFFEDEDF0), colorArgb(0xFFE8623A), colorArgb(0xFF669070), colorArgb(0xFFD4402F), colorArgb(0xFFC27803),
    };
    return palette;
}

const LarkColors &LarkColors::dark()
{
    static const LarkColors palette{
        colorArgb(0xFF161210), colorArgb(0xFFF5EEE8), colorArgb(0xFF161210), colorArgb(0xFFA99D94), colorArgb(0xFF7F7268), colorArgb(0xFF231D1A),
        colorArgb(0xFF332B26), colorArgb(0xFF2A231F), colorArgb(0xFFFF7A4D), colorArgb(0xFF8CB894), colorArgb(0xFFFF6B5B), colorArgb(0xFFFFB238),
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
