/*
 * Draws a turning arc whose position and length both come from one repeating 1333 ms animation.
 * Showing the view starts the animation and hiding it stops it, so a hidden spinner causes no
 * repaints.
 */
#include "core/design/lark_spinner.h"

#include "core/design/lark_theme_x.h"
#include "toolkit/animation_controller.h"

#include <QPainter>
#include <cmath>

LarkSpinner::LarkSpinner(qreal diameter, QColor LarkColors::*token, QWidget *parent)
    : View(parent), m_diameter(diameter), m_token(token),
      m_turn(new AnimationController(std::chrono::milliseconds(1333), this))
{
    setAccessibleName(QStringLiteral("Loading"));
    connect(m_turn, &AnimationController::valueChanged, this, [this] { update(); });
}

void LarkSpinner::setStrokeWidth(qreal width)
{
    m_stroke = width;
    update();
}

bool LarkSpinner::isSpinning() const
{
    return m_turn->isAnimating();
}

QSize LarkSpinner::sizeHint() const
{
    const int side = int(std::ceil(m_diameter));
    return QSize(side, side);
}

void LarkSpinner::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    if (!m_turn->isAnimating())
        m_turn->repeat();
}

void LarkSpinner::hideEvent(QHideEvent *event)
{
    m_turn->stop();
    View::hideEvent(event);
}

void LarkSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke width comes off the diameter because the pen reaches half its width outside the
    // path.
    const qreal d = std::min<qreal>(m_diameter, std::min(width(), height())) - m_stroke;
    const QRectF arc(QPointF(width() / 2.0 - d / 2, height() / 2.0 - d / 2), QSizeF(d, d));
    const double v = m_turn->value();
    // The arc turns twice a period while it grows and shrinks once.
    const int start = int(-v * 360 * 16 * 2) % (360 * 16);
    // The length goes from 60 degrees to 270 at mid-period and back to 60, so the repeat shows no
    // jump.
    const int span = int((60 + 210 * std::sin(v * M_PI)) * 16);
    p.setPen(QPen(lark(this).*m_token, m_stroke, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(arc, start, span);
}
