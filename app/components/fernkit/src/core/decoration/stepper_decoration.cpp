/*
 * Builds and fills the arrow-shaped outline of one step, with a blurred edge under a selected one.
 * The decoration holds plain values and makes a fresh painter from them for each paint, so
 * changing its fields takes effect at the next paint. The outline deliberately leaves its box, so
 * neighbouring steps interlock.
 */
#include "components/fernkit/src/core/decoration/stepper_decoration.h"

#include "toolkit/gaussian_blur.h"

#include <QPainter>
#include <QPainterPath>

StepperDecorationPainter::StepperDecorationPainter(QColor color, bool isFirst, bool isLast, bool isSelected,
                                                   bool isShowItemUnselected, bool showShadown)
    : m_color(color),
      m_isFirst(isFirst),
      m_isLast(isLast),
      m_isSelected(isSelected),
      m_isShowItemUnselected(isShowItemUnselected),
      m_showShadown(showShadown)
{
}

// The right side has its shoulders 30 before the box edge and its tip on that edge. The next
// step's notch starts 28 left of its own box and reaches 2 into it, which leaves a gap 2 wide
// along the slant. A selected step moves its tip out by 2 and its notch back by 2, closing the gap
// on both sides. The constants must change together or the edges no longer run parallel.
void StepperDecorationPainter::paintItem(QPainterPath &path, const QRectF &box) const
{
    const qreal x0 = box.x(), y0 = box.y(), w = box.width(), h = box.height(), m = h / 2;
    const qreal a = m_isFirst ? 0 : 28;
    path.moveTo(x0 - a, y0);
    if (m_isLast) {
        path.lineTo(x0 + w, y0);
        path.lineTo(x0 + w, y0 + h);
    } else {
        const qreal r = m_isSelected ? 2 : 0;
        path.lineTo(x0 + w - (30 - r), y0);
        path.lineTo(x0 + w + r, y0 + m);
        path.lineTo(x0 + w - (30 - r), y0 + h);
    }
    if (m_isFirst) {
        path.lineTo(x0, y0 + h);
        path.lineTo(x0, y0);
    } else {
        const qreal k = m_isSelected ? 30 : 28;
        const qreal n = m_isSelected ? 0 : 2;
        path.lineTo(x0 - k, y0 + h);
        path.lineTo(x0 + n, y0 + m);
        path.lineTo(x0 - k, y0);
    }
    path.closeSubpath();
}

void StepperDecorationPainter::paint(QPainter &painter, const QRectF &box) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_isSelected && m_showShadown) {
        QPainterPath outline;
        paintItem(outline, box);
        // Half of the 5-wide pen lies outside the outline, so 3 on each side holds the 2.5 it
        // needs.
        const QRectF bounds = outline.boundingRect().adjusted(-3, -3, 3, 3);
        paintBlurred(painter, bounds, 15, [&outline](QPainter &p) {
            p.setRenderHint(QPainter::Antialiasing);
            QColor grey(0xFF9E9E9E);
            grey.setAlphaF(0.4);
            p.setPen(QPen(grey, 5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(outline);
        });
    }
    QPainterPath outline;
    paintItem(outline, box);
    // An unselected step with m_isShowItemUnselected off gets a transparent fill and so leaves
    // what is beneath it visible.
    const QColor fill = (m_isShowItemUnselected || m_isSelected) ? m_color : QColor(Qt::transparent);
    painter.fillPath(outline, fill);
    painter.restore();
}

StepperDecoration::StepperDecoration(QColor color, bool isFirst, bool isLast, bool isSelected,
                                     bool isShowItemUnselected, bool showShadown)
    : color(color),
      isFirst(isFirst),
      isLast(isLast),
      isSelected(isSelected),
      isShowItemUnselected(isShowItemUnselected),
      showShadown(showShadown)
{
}

StepperDecorationPainter StepperDecoration::createPainter() const
{
    return StepperDecorationPainter(color, isFirst, isLast, isSelected, isShowItemUnselected, showShadown);
}
