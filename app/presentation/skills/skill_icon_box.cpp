/*
 * Paints a rounded square with a Material icon on it in a single paint event, at a fixed size,
 * reading the colours afresh each time so that a theme change needs no more than a repaint.
 */
#include "presentation/skills/skill_icon_box.h"

#include "core/design/lark_theme_x.h"
#include "toolkit/material_icon.h"

#include <QPainter>
#include <QPainterPath>

SkillIconBox::SkillIconBox(const QString &icon, int side, qreal radius, qreal iconSize, QWidget *parent)
    : View(parent), m_icon(icon), m_side(side), m_radius(radius), m_iconSize(iconSize)
{
    setFixedSize(side, side);
}

void SkillIconBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(box, c.ink);
    MaterialIcons::paint(p, QRectF(rect()), m_icon, m_iconSize, c.onInk);
}
