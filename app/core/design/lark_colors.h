#pragma once
// The colour tokens every view paints with, as a theme carries them. Every token that carries text
// keeps at least 3 : 1 against the canvas and the fill it sits on.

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
    // Warnings: apart from the accent (green in the classic style, a preset colour in the adaptive
    // one), so a warning never reads as a pass.
    QColor warning;

    bool operator==(const LarkColors &) const = default;

    // The adaptive style's two palettes; light is also what `lark` falls back to.
    static const LarkColors &light();
    static const LarkColors &dark();

    // The same palette with only the accent replaced.
    LarkColors copyWith(const QColor &accent) const;
    // Field by field, channel by channel; with no other palette this one unchanged.
    LarkColors lerp(const LarkColors *other, double t) const;
};
