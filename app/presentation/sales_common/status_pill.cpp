/*
 * Draws a rounded text label that sizes itself to its text. The size hint and the painting use the
 * same font and horizontal insets, so a config change has to refresh the geometry as well as the
 * pixels.
 */
#include "presentation/sales_common/status_pill.h"

#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

StatusPill::StatusPill(StatusPillConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setObjectName(QStringLiteral("statusPill"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The parameter was moved from and hides the accessor, so this-> is needed to reach the stored
    // text.
    setAccessibleName(this->config().text);
}

void StatusPill::configUpdated(const StatusPillConfig &)
{
    setAccessibleName(config().text);
    updateGeometry();
    update();
}

QColor StatusPill::toneColor() const
{
    const LarkColors c = lark(this);
    return config().ok ? c.success : c.danger;
}

QFont StatusPill::textFont() const { return larkTextStyle(11.5, 700).font(font()); }

QSize StatusPill::sizeHint() const
{
    const QFontMetricsF fm(textFont());
    // Rounding up keeps a fractional width from cutting the text: an advance of 40.2 gives 41 + 2
    // * 8 = 57.
    return QSize(int(std::ceil(fm.horizontalAdvance(config().text))) + 2 * kHorizontalInset,
                 int(std::ceil(fm.height())) + 2 * kVerticalInset);
}

void StatusPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = toneColor();
    QColor tint = tone;
    tint.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.setFont(textFont());
    p.setPen(tone);
    p.drawText(QRectF(rect()).adjusted(kHorizontalInset, 0, -kHorizontalInset, 0), Qt::AlignCenter | Qt::TextSingleLine,
               config().text);
}
