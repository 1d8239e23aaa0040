#pragma once
// Which token a subtree's surface is filled with, so a control that would paint the same colour
// (a secondary button, filled with `fill`, on a `fill` card) can stand apart from it.

#include "core/design/lark_colors.h"

class QWidget;

namespace SurfaceToken {

// The surface the widget sits on: the nearest filled surface above it, else the page's canvas.
QColor LarkColors::*of(const QWidget *widget);
// Marks the subtree's surface (cards and grouped sections mark theirs as fill).
void mark(QWidget *surface, QColor LarkColors::*token);

}  // namespace SurfaceToken
