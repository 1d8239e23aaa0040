/*
 * Lays out and paints a fixed row of small discs whose sides alternate between 2 and 5. The size
 * hint and the painting share one layout function, so they agree on positions. Mouse events pass
 * through to whatever lies beneath.
 */
#include "components/fernkit/src/animations/slide_animation/dot_slide_widget.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr qreal kGap = 10;
constexpr qreal kCornerRadius = 20;
}  // namespace

DotSlideWidget::DotSlideWidget(int dotCount, QWidget *parent) : QWidget(parent), m_dotCount(std::max(0, dotCount))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void DotSlideWidget::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

// Sides of 2, 5 and 2 with a gap of 10 put the first three dots at x = 0, 12 and 27. Seven dots
// end at 83, as no gap follows the last one.
QList<QRectF> DotSlideWidget::dotRects(qreal height) const
{
    QList<QRectF> rects;
    qreal x = 0;
    for (int i = 0; i < m_dotCount; ++i) {
        const qreal side = dotSide(i);
        rects.append(QRectF(x, (height - side) / 2, side, side));
        x += side + kGap;
    }
    return rects;
}

QSize DotSlideWidget::sizeHint() const
{
    if (m_dotCount == 0)
        return QSize(0, 0);
    const QList<QRectF> rects = dotRects(0);
    // The large dots sit at odd indexes, so a single dot has only the small side to report.
    const qreal tallest = m_dotCount > 1 ? dotSide(1) : dotSide(0);
    return QSize(int(std::ceil(rects.last().right())), int(std::ceil(tallest)));
}

void DotSlideWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    // The radius exceeds half the side, so each square is drawn as a circle.
    for (const QRectF &r : dotRects(height())) {
        const qreal radius = std::min(kCornerRadius, r.width() / 2);
        p.drawRoundedRect(r, radius, radius);
    }
}
