/*
 * Paints a round mark whose disc and ring colour blend with m_selected, a value from 0 to 1 that
 * repaints the view as it changes. The config's flag sets where that value heads.
 */
#include "core/design/lark_select_indicator.h"

#include "core/design/lark_theme_x.h"
#include "toolkit/material_icon.h"
#include "toolkit/tween.h"

#include <QPainter>
#include <cmath>

LarkSelectIndicator::LarkSelectIndicator(LarkSelectIndicatorConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_selected(this, kDuration, Curves::linear, [this] { update(); })
{
    const int s = int(std::ceil(this->config().size));
    setFixedSize(s, s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Jumps rather than animates, so a mark created as selected appears that way at once.
    m_selected.jumpTo(this->config().selected ? 1.0 : 0.0);
}

void LarkSelectIndicator::configUpdated(const LarkSelectIndicatorConfig &)
{
    const int s = int(std::ceil(config().size));
    setFixedSize(s, s);
    m_selected.setTarget(config().selected ? 1.0 : 0.0);
    update();
}

void LarkSelectIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const double t = m_selected.value();
    const qreal size = config().size;
    const QRectF box(0, 0, size, size);
    // Half the pen width: the stroke is centred on its path, so a size of 26 draws from 0.75 to
    // 25.25 and isn't clipped.
    const qreal half = 1.5 / 2;
    QColor fill = c.ink;
    fill.setAlphaF(fill.alphaF() * t);
    p.setBrush(fill);
    p.setPen(QPen(lerpColor(c.line, c.ink, t), 1.5));
    p.drawEllipse(box.adjusted(half, half, -half, -half));
    // The tick follows the flag, not the blend, so it appears or goes at once.
    if (config().selected)
        MaterialIcons::paint(p, box, QStringLiteral("check_rounded"), size * 0.62, c.onInk);
}
