/*
 * Paints a flat canvas rectangle, reading the colour through lark() at each paint, and asks
 * layouts for spare space both ways.
 */
#include "core/design/lark_backdrop.h"

#include "core/design/accessible_control.h"
#include "core/design/lark_theme_x.h"

#include <QPainter>

LarkBackdrop::LarkBackdrop(QWidget *parent) : View(parent)
{
    AccessibleControl::setRole(this, QAccessible::Pane);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LarkBackdrop::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), lark(this).canvas);
}
