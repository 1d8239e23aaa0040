/*
 * Draws the rounded boxes and icon glyphs shared by the kit. Colours are looked up from the
 * palette at paint time, so a glyph stores which token to use and not its value.
 */
#include "et_surface.h"

#include "ember_tide_theme.h"

#include "toolkit/material_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace EmberTide {

void paintBox(QPainter &p, const QRectF &rect, qreal radius, const QColor &fill, const std::optional<QColor> &border)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel pen is centred on the path, so the half-pixel inset keeps the stroke inside rect.
    const QRectF box = border ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect;
    // The radius is capped at half the shorter side: 50 on a borderless 100 by 40 box becomes 20,
    // a pill. The floor of 0 covers a rect that the inset turned negative.
    const qreal r = std::max<qreal>(0, std::min(radius, std::min(box.width(), box.height()) / 2));
    QPainterPath path;
    path.addRoundedRect(box, r, r);
    p.fillPath(path, fill);
    if (border)
        p.strokePath(path, QPen(*border, 1));
    p.restore();
}

void paintRaisedSurface(QPainter &p, const QRectF &rect, qreal radius, const EmberTideColors &c)
{
    std::optional<QColor> border;
    if (const auto edge = c.edge())
        border = edge->color;
    paintBox(p, rect, radius, c.surface, border);
}

Glyph::Glyph(const QString &icon, qreal size, QColor EmberTideColors::*token, QWidget *parent)
    : View(parent), m_icon(icon), m_size(size), m_token(token)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Glyph::setIcon(const QString &icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    update();
}

// A fixed colour set through setColor stays in force; the new token shows only once that is
// cleared.
void Glyph::setToken(QColor EmberTideColors::*token)
{
    m_token = token;
    update();
}

void Glyph::setColor(std::optional<QColor> color)
{
    m_color = color;
    update();
}

QColor Glyph::shownColor() const
{
    return m_color ? *m_color : et(this).*m_token;
}

QSize Glyph::sizeHint() const
{
    // Rounded up so a fractional size is not cut off: 20.5 asks for 21.
    const int s = int(std::ceil(m_size));
    return QSize(s, s);
}

void Glyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    MaterialIcons::paint(p, QRectF(rect()), m_icon, m_size, shownColor());
}

}  // namespace EmberTide
