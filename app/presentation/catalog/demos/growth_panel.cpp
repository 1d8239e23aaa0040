/*
 * Draws a rounded box around an optional single child, and builds the title style, one-colour text
 * and success toast used beside it. The box's colours are looked up at each paint, so it stores
 * none itself.
 */
#include "presentation/catalog/demos/growth_panel.h"

#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

Panel::Panel(QWidget *child, QMargins padding, bool filled, QWidget *parent)
    : View(parent), m_child(child), m_filled(filled)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    if (m_child)
        layout->addWidget(m_child);
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    // Half a pixel in on each side: the 1-wide stroke is centred on the path, and on the bare edge
    // its outer half would be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(shape, m_filled ? c.fill : c.canvas);
    p.strokePath(shape, QPen(c.line, 1));
}

namespace GrowthDemo {

TextStyle titleStyle()
{
    return larkTextStyle(18, 700, -0.3, 1.25);
}

LarkText *text(const QString &text, const TextStyle &style, QColor LarkColors::*token, Qt::Alignment alignment)
{
    return new LarkText(LarkTextConfig{.spans = {LarkTextSpan{text, style, token}}, .alignment = alignment});
}

void toast(const QWidget *context, const QString &message)
{
    LarkToast::show(context, message, LarkToastType::success);
}

}  // namespace GrowthDemo
