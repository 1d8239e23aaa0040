/*
 * Shows a short upper-cased label by feeding one styled span into a child LarkText, once at
 * construction and again whenever the config changes.
 */
#include "core/design/lark_overline.h"

#include "core/design/lark_text.h"

#include <QVBoxLayout>

TextStyle LarkOverline::style()
{
    return larkTextStyle(12, 700, 0.8, 1.3);
}

LarkOverline::LarkOverline(LarkOverlineConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_text(new LarkText)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes this view the parent of m_text, which was created without one.
    layout->addWidget(m_text);
    apply();
}

void LarkOverline::configUpdated(const LarkOverlineConfig &)
{
    apply();
}

void LarkOverline::apply()
{
    // QString::toUpper follows Unicode's own mapping, whatever the locale.
    m_text->setConfig({.spans = {LarkTextSpan{config().text.toUpper(), style(), &LarkColors::inkSubtle}}});
}
