/*
 * Draws a fraction as a filled strip on a rounded track. m_shown holds the fraction on screen:
 * each new config gives it a target, and its callback asks for a repaint as it moves.
 */
#include "core/design/lark_progress_bar.h"

#include "core/design/accessible_control.h"
#include "core/design/lark_theme_x.h"

#include <QPainter>
#include <QPainterPath>

LarkProgressBar::LarkProgressBar(LarkProgressBarConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)),
      m_shown(this, kDuration, Curves::easeOutCubic, [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::ProgressBar);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // this-> is needed because the parameter hides config() and has already been moved from.
    m_shown.jumpTo(std::clamp(this->config().value, 0.0, 1.0));
    apply();
}

void LarkProgressBar::configUpdated(const LarkProgressBarConfig &)
{
    m_shown.setTarget(std::clamp(config().value, 0.0, 1.0));
    apply();
}

void LarkProgressBar::apply()
{
    setFixedHeight(config().height);
    // Reports the target, not the moving value: 0.426 reads as 43%.
    setAccessibleDescription(QStringLiteral("%1%").arg(qRound(m_shown.target() * 100)));
    update();
}

void LarkProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const qreal radius = 6;
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    p.setClipPath(clip);
    p.fillRect(rect(), c.track);
    const double v = std::clamp(m_shown.value(), 0.0, 1.0);
    // At width 200 and v 0.25 the strip spans 0 to 50, or 150 to 200 right to left.
    QRectF filled(0, 0, width() * v, height());
    if (layoutDirection() == Qt::RightToLeft)
        filled.moveRight(width());
    p.fillRect(filled, c.*(config().fill));
}
