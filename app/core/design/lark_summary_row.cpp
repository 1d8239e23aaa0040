/*
 * Shows a label and a value in two LarkText children, with one accessible name joining both, such
 * as "Total: 12". apply() carries the config into the children and the name; the divider is
 * painted straight from the config.
 */
#include "core/design/lark_summary_row.h"

#include "core/design/accessible_control.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"

#include <QHBoxLayout>
#include <QPainter>

LarkSummaryRow::LarkSummaryRow(LarkSummaryRowConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_label(new LarkText), m_value(new LarkText)
{
    AccessibleControl::setRole(this, QAccessible::StaticText);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 16, 0, 16);
    row->setSpacing(16);
    row->addWidget(m_label, 0);
    // Only the value stretches: spare width goes to it, and its trailing alignment puts the text
    // at the far edge.
    row->addWidget(m_value, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    apply();
}

void LarkSummaryRow::configUpdated(const LarkSummaryRowConfig &)
{
    apply();
}

void LarkSummaryRow::apply()
{
    const LarkSummaryRowConfig &c = config();
    m_label->setConfig({.spans = {LarkTextSpan{c.label, larkTextStyle(16), &LarkColors::inkMuted}}});
    m_value->setConfig({.spans = {LarkTextSpan{c.value, larkTextStyle(16, 700), &LarkColors::ink}},
                        .alignment = Qt::AlignTrailing});
    setAccessibleName(c.label + QStringLiteral(": ") + c.value);
    // The divider is read at paint time, so a change to it needs this repaint.
    update();
}

void LarkSummaryRow::paintEvent(QPaintEvent *)
{
    if (!config().divider)
        return;
    QPainter p(this);
    // The lowest pixel row, inside the bottom margin: at height 52 it fills y = 51.
    p.fillRect(QRect(0, height() - 1, width(), 1), lark(this).line);
}
