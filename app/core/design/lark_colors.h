#pragma once
// The eleven colour tokens every view paints with, as a theme carries them.

#include <QColor>

struct LarkColors {
    QColor canvas;
    QColor ink;
    QColor onInk;
    QColor inkMuted;
    QColor inkSubtle;
    QColor fill;
    QColor line;
    QColor track;
    QColor accent;
    QColor success;
    QColor danger;

    bool operator==(const LarkColors &) const = default;

    // The adaptive style's two palettes; light is also what `lark` falls back to.
    static const LarkColors &light();
    static const LarkColors &dark();

    // The same palette with only the accent replaced.
    LarkColors copyWith(const QColor &accent) const;
    // Field by field, channel by channel; with no other palette this one unchanged.
    LarkColors lerp(const LarkColors *other, double t) const;
};
