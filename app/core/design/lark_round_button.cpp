/*
 * Paints and runs a round button whose subclass supplies the tap action and the look. Both are
 * asked for afresh at each activation or paint and never stored here, so a subclass whose look
 * changes has to request a repaint.
 */
#include "core/design/lark_round_button.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/material_icon.h"

#include <QPainter>

LarkRoundButton::LarkRoundButton(QWidget *parent) : Tappable(parent)
{
    AccessibleControl::setRole(this, QAccessible::Button);
}

void LarkRoundButton::activate()
{
    // A copy: the callback may delete the button.
    const std::function<void()> onTap = tapAction();
    if (onTap)
        onTap();
}

void LarkRoundButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const Look l = look(c);
    const QRectF box = rect();
    p.setPen(Qt::NoPen);
    if (l.fill.alpha() > 0) {
        p.setBrush(l.fill);
        p.drawEllipse(box);
    }
    // The tint appears only while there is something to tap, and pressed wins over hovered when
    // both hold.
    if (isTappable() && (isHovered() || isPressed())) {
        QColor overlay = c.ink;
        overlay.setAlphaF(isPressed() ? l.pressedTint : l.hoverTint);
        p.setBrush(overlay);
        p.drawEllipse(box);
    }
    MaterialIcons::paint(p, box, l.icon, l.iconSize, l.color);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, box, box.height() / 2, c.ink);
}
