/*
 * Layers a card from the bottom up: canvas fill, pointer tint, border, then focus ring.
 */
#include "core/design/selectable_card_look.h"

#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tappable.h"
#include "toolkit/tween.h"

#include <QPainter>
#include <QPainterPath>

void SelectableCardLook::paint(QPainter &p, const Tappable &card, double selected)
{
    const LarkColors c = lark(&card);
    const QRectF rect(card.rect());
    p.setRenderHint(QPainter::Antialiasing);
    const qreal bw = 1 + selected;
    // Insetting by half the pen width keeps the whole stroke inside the card. At selected 1 the
    // pen is 2 wide, so the box shrinks by 1 on each side and its radius drops to 23, leaving the
    // stroke's outer edge at 24.
    const QRectF box = rect.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius - bw / 2, kRadius - bw / 2);
    p.fillPath(shape, c.canvas);
    if (card.isTappable() && (card.isHovered() || card.isPressed())) {
        QColor tint = c.ink;
        tint.setAlphaF(card.isPressed() ? 0.08 : 0.04);
        p.fillPath(shape, tint);
    }
    p.strokePath(shape, QPen(lerpColor(c.line, c.ink, selected), bw));
    if (card.showsFocusRing())
        KeyboardFocus::paintRing(p, rect, kRadius, c.ink);
}
