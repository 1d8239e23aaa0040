/*
 * Draws a rounded, bordered card whose text sits in four child labels, with the number leading,
 * title over body in the middle and a trailing text at the end. The constructor builds the row
 * once, and apply() refills the labels on each config change. Only the background is painted by
 * the card itself.
 */
#include "core/design/lark_numbered_card.h"

#include "core/design/accessible_control.h"
#include "core/design/display_number_style.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// Pads to two characters: 7 gives "07", 12 and 123 stay as they are.
QString LarkNumberedCard::numberText(int number)
{
    return QString::number(number).rightJustified(2, QLatin1Char('0'));
}

LarkNumberedCard::LarkNumberedCard(LarkNumberedCardConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_number(new LarkText), m_title(new LarkText),
      m_body(new LarkText), m_trailing(new LarkText)
{
    AccessibleControl::setRole(this, QAccessible::Grouping);
    auto *row = new QHBoxLayout(this);
    // 20 across and 18 down inside the 1-point border.
    row->setContentsMargins(21, 19, 21, 19);
    row->setSpacing(0);
    m_number->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_number, 0, Qt::AlignVCenter);
    row->addSpacing(18);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addSpacing(3);
    column->addWidget(m_body);
    // The stretch of 1 gives the spare width to the title and body, while the number keeps its own
    // size.
    row->addLayout(column, 1);
    row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    apply();
}

void LarkNumberedCard::configUpdated(const LarkNumberedCardConfig &)
{
    apply();
}

void LarkNumberedCard::apply()
{
    const LarkNumberedCardConfig &c = config();
    TextStyle number = displayNumberStyle().withSize(40);
    m_number->setConfig(
        {.spans = {LarkTextSpan{numberText(c.number), number, &LarkColors::inkSubtle, 0.6}}, .wrap = false});
    m_title->setConfig({.spans = {LarkTextSpan{c.title, larkTextStyle(18, 700, -0.3, 1.25), &LarkColors::ink}}});
    m_body->setConfig({.spans = {LarkTextSpan{c.body, larkTextStyle(14), &LarkColors::inkMuted}}});
    m_trailing->setConfig({.spans = {LarkTextSpan{c.trailing, larkTextStyle(14, 700), &LarkColors::ink}}, .wrap = false});
    m_trailing->setVisible(!c.trailing.isEmpty());
    // The four-argument arg() fills the places in one pass, so a "%1" inside a title stays
    // literal. trimmed() drops the space left by an empty trailing text.
    setAccessibleName(QStringLiteral("%1 %2, %3 %4").arg(numberText(c.number), c.title, c.body, c.trailing).trimmed());
}

void LarkNumberedCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath shape;
    // The half-pixel inset keeps the 1-pixel border inside the widget; with the 23.5 radius, its
    // outer edge curves at 24.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 23.5, 23.5);
    p.fillPath(shape, c.canvas);
    p.strokePath(shape, QPen(c.line, 1));
}
