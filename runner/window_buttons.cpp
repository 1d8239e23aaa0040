/*
 * Draws three round window controls and turns clicks on them into close, minimise and zoom.
 * Painting and hit-testing share the geometry from buttonRect, so mirroring moves both together. A
 * press stores the button's index in m_pressed, and the release acts only when it lands on the
 * same button. Hovering changes the colours and glyphs, and entering also switches off the
 * window's drag area.
 */
#include "runner/window_buttons.h"

#include "runner/main_window.h"

#include <QMouseEvent>
#include <QPainter>

WindowButtons::WindowButtons(MainWindow *window) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("WindowButtons"));
    // The width is 20 + 36 + 16 + 4 = 76: the circles start at 20, 40 and 60, and the last ends 4
    // before the edge.
    setFixedSize(kLeft + 3 * kDiameter + 2 * kSpacing + 4, 52);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QStringLiteral("Window controls"));
}

QRect WindowButtons::buttonRect(int index) const
{
    const int top = (height() - kDiameter) / 2;
    const int left = kLeft + index * (kDiameter + kSpacing);
    // Mirrored, button 0 moves from 20 to 76 - 20 - 12 = 44, and button 2 ends up at 4.
    return {m_mirrored ? width() - left - kDiameter : left, top, kDiameter, kDiameter};
}

void WindowButtons::setMirrored(bool mirrored)
{
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    update();
}

int WindowButtons::buttonAt(QPoint pos) const
{
    for (int i = 0; i < 3; ++i) {
        // The margin makes each target 16 wide; with 8 between circles, 4 pixels stay free, so two
        // targets can't overlap.
        if (buttonRect(i).adjusted(-2, -2, 2, 2).contains(pos))
            return i;
    }
    return -1;
}

void WindowButtons::paintEvent(QPaintEvent *)
{
    static const QColor fills[3] = {QColor(0xFF, 0x5F, 0x57), QColor(0xFE, 0xBC, 0x2E), QColor(0x28, 0xC8, 0x40)};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool active = window()->isActiveWindow() || m_hovered;
    for (int i = 0; i < 3; ++i) {
        const QRectF r = buttonRect(i);
        QColor fill = active ? fills[i] : QColor(0xC8, 0xC8, 0xCC);
        if (m_pressed == i)
            fill = fill.darker(120);
        p.setPen(QPen(fill.darker(115), 0.5));
        p.setBrush(fill);
        p.drawEllipse(r);
        if (!m_hovered)
            continue;
        // Glyphs appear on hover, as title-bar buttons usually do.
        p.setPen(QPen(QColor(0, 0, 0, 140), 1.2, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = r.center();
        const double d = 2.8;
        if (i == 0) {
            p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
            p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
        } else if (i == 1) {
            p.drawLine(c + QPointF(-d - 0.5, 0), c + QPointF(d + 0.5, 0));
        } else {
            p.drawLine(c + QPointF(-d - 0.5, 0), c + QPointF(d + 0.5, 0));
            p.drawLine(c + QPointF(0, -d - 0.5), c + QPointF(0, d + 0.5));
        }
    }
}

void WindowButtons::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? buttonAt(event->position().toPoint()) : -1;
    if (m_pressed < 0) {
        // An ignored mouse event goes on to the parent widget.
        event->ignore();
        return;
    }
    update();
}

void WindowButtons::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    // Cleared before the position is checked, so a release elsewhere also removes the darkened
    // look.
    m_pressed = -1;
    update();
    if (pressed < 0 || buttonAt(event->position().toPoint()) != pressed)
        return;
    switch (pressed) {
    case 0:
        m_window->close();
        break;
    case 1:
        m_window->actions()->minimize(m_window);
        break;
    case 2:
        m_window->actions()->zoom(m_window);
        break;
    }
}

void WindowButtons::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    // The pointer has left the app's drag area for these buttons: the app's report of that is queued
    // behind this event, and a press here must never become a window drag.
    m_window->setOverDragArea(false);
    update();
}

void WindowButtons::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}
