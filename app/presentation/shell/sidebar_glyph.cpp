/*
 * Paints a small sidebar icon whose left part is tinted while open. The widget holds only the open
 * flag and looks its colour up on each paint; the drawing itself is static, so it can also run on
 * another painter without a widget.
 */
#include "presentation/shell/sidebar_glyph.h"

#include "core/design/desktop_chrome.h"

#include <QPainter>
#include <QPainterPath>

SidebarGlyph::SidebarGlyph(bool open, QWidget *parent) : View(parent), m_open(open)
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
}

void SidebarGlyph::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    update();
}

QColor SidebarGlyph::color() const
{
    return DesktopChrome::iconColorOf(this);
}

void SidebarGlyph::paintGlyph(QPainter &p, const QColor &color, bool open)
{
    constexpr qreal stroke = 1.5;
    constexpr qreal radius = 4;
    // Inset by half the 1.5 stroke, so the outer edge of the line meets the box without being cut
    // off.
    const QRectF outline = QRectF(0, 0, kWidth, kHeight).adjusted(0.75, 0.75, -0.75, -0.75);
    const qreal divider = kWidth * 0.38;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(outline, radius, radius);
    if (open) {
        QColor tint = color;
        tint.setAlphaF(color.alphaF() * 0.35);
        p.save();
        // The clip keeps the tint inside the rounded corners. The inner restore drops it before
        // the outline is drawn, or the outer half of the stroke would be lost.
        p.setClipPath(body);
        p.fillRect(QRectF(0, 0, divider, kHeight), tint);
        p.restore();
    }
    QPen pen(color, stroke);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.drawLine(QPointF(divider, 1), QPointF(divider, kHeight - 1));
    p.restore();
}

void SidebarGlyph::paintEvent(QPaintEvent *)
{
    // Scope changes (theme, icon colour) repaint through View, so the colour is read fresh here.
    QPainter p(this);
    paintGlyph(p, color(), m_open);
}
