/*
 * Puts a selection mark and a text side by side and keeps both, with the accessible state, in step
 * with the config through apply(). The two parts are created without a parent; adding them to the
 * row makes this view their owner.
 */
#include "core/design/lark_check_line.h"

#include "core/design/accessible_control.h"
#include "core/design/lark_select_indicator.h"
#include "core/design/lark_text.h"

#include <QHBoxLayout>

LarkCheckLine::LarkCheckLine(LarkCheckLineConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_mark(new LarkSelectIndicator({.size = 22})),
      m_text(new LarkText)
{
    AccessibleControl::setRole(this, QAccessible::StaticText);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 7, 0, 7);
    row->setSpacing(14);
    row->addWidget(m_mark, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the text all the width the mark leaves.
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    apply();
}

void LarkCheckLine::configUpdated(const LarkCheckLineConfig &)
{
    apply();
}

void LarkCheckLine::apply()
{
    const LarkCheckLineConfig &c = config();
    // A config replaces the earlier one whole, so the size has to be given again.
    m_mark->setConfig({.selected = c.marked, .size = 22});
    m_text->setConfig({.spans = {LarkTextSpan{c.text, larkTextStyle(16, 600),
                                              c.marked ? &LarkColors::ink : &LarkColors::inkSubtle}}});
    setAccessibleName(c.text);
    AccessibleControl::setChecked(this, c.marked);
}
