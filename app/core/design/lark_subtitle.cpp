/*
 * Shows the config's text as one muted span in a LarkText child; apply() rebuilds that child's
 * whole config each time.
 */
#include "core/design/lark_subtitle.h"

#include "core/design/lark_text.h"

#include <QVBoxLayout>

LarkSubtitle::LarkSubtitle(LarkSubtitleConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_text(new LarkText)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    // The text child starts out empty, so the first config is pushed here.
    apply();
}

void LarkSubtitle::configUpdated(const LarkSubtitleConfig &)
{
    apply();
}

void LarkSubtitle::apply()
{
    m_text->setConfig({.spans = {LarkTextSpan{config().text, larkTextStyle(16, 400, -0.1, 1.5), &LarkColors::inkMuted}},
                       .alignment = config().alignment});
}
