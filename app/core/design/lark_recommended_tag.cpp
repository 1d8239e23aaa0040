/*
 * Draws an accent dot followed by a bold label, in a widget fixed to the size of the two. The size
 * hint and the painting share one font helper and the same dot and gap constants, so a change made
 * in only one of them would cut the label or leave it loose. A new config renames the widget for
 * assistive tools, asks the layout for a new size and repaints.
 */
#include "core/design/lark_recommended_tag.h"

#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr qreal kDot = 7;
constexpr qreal kTagGap = 6;
}  // namespace

LarkRecommendedTag::LarkRecommendedTag(LarkRecommendedTagConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(this->config().label);
}

void LarkRecommendedTag::configUpdated(const LarkRecommendedTagConfig &)
{
    setAccessibleName(config().label);
    updateGeometry();
    update();
}

QFont LarkRecommendedTag::labelFont() const
{
    return larkTextStyle(13, 700).font(font());
}

QSize LarkRecommendedTag::sizeHint() const
{
    const QFontMetricsF fm(labelFont());
    return QSize(int(std::ceil(kDot + kTagGap + fm.horizontalAdvance(config().label))), int(std::ceil(fm.height())));
}

void LarkRecommendedTag::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = lark(this).accent;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In a right-to-left layout the dot sits at the right edge: at width 100 it starts at 93, and
    // the text box spans 0 to 87.
    const qreal dotX = rtl ? width() - kDot : 0;
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QRectF(dotX, (height() - kDot) / 2, kDot, kDot));
    p.setFont(labelFont());
    p.setPen(accent);
    const QRectF text = rtl ? QRectF(0, 0, width() - kDot - kTagGap, height())
                            : QRectF(kDot + kTagGap, 0, width() - kDot - kTagGap, height());
    p.drawText(text, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, config().label);
}
