#include "core/design/keyboard_focus.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

KeyboardFocus::KeyboardFocus(QWidget *host) : QObject(host), m_host(host)
{
    host->installEventFilter(this);
}

bool KeyboardFocus::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        m_visible = reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason
                    && reason != Qt::ActiveWindowFocusReason;
        m_host->update();
    } else if (event->type() == QEvent::FocusOut) {
        m_visible = false;
        m_host->update();
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A click hides the ring again, like the platform does.
        if (m_visible) {
            m_visible = false;
            m_host->update();
        }
    }
    return false;
}

void KeyboardFocus::paintRing(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 2));
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    const qreal rr = std::max<qreal>(0, radius - 1);
    painter.drawRoundedRect(r, rr, rr);
    painter.restore();
}
