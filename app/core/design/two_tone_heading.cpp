/*
 * Shows a heading as one label whose spans are rebuilt from the config, at construction and again
 * on each config update.
 */
#include "core/design/two_tone_heading.h"

#include "core/design/lark_text.h"

#include <QVBoxLayout>

TwoToneHeading::TwoToneHeading(TwoToneHeadingConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_text(new LarkText)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    apply();
}

void TwoToneHeading::configUpdated(const TwoToneHeadingConfig &)
{
    apply();
}

void TwoToneHeading::apply()
{
    const TwoToneHeadingConfig &c = config();
    const TextStyle base = larkTextStyle(c.fontSize.value_or(kDefaultSize), 800, -1.2, 1.08);
    LarkTextConfig text{.alignment = c.alignment};
    // The newline belongs to the lead span, so without a lead the strong text starts on the first
    // line.
    if (c.lead)
        text.spans << LarkTextSpan{*c.lead + QLatin1Char('\n'), base, &LarkColors::inkSubtle};
    text.spans << LarkTextSpan{c.strong, base, &LarkColors::ink};
    m_text->setConfig(text);
    // Read back after setConfig(), so the accessible name matches the new text.
    setAccessibleName(m_text->text());
}
