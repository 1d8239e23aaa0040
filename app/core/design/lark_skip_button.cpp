#include "core/design/lark_skip_button.h"

#include "core/design/lark_button.h"

#include <QVBoxLayout>

LarkSkipButton::LarkSkipButton(LarkSkipButtonConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_button(new LarkButton)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    setFocusProxy(m_button);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    apply();
}

void LarkSkipButton::configUpdated(const LarkSkipButtonConfig &)
{
    apply();
}

void LarkSkipButton::apply()
{
    m_button->setConfig({.label = config().label,
                         .onTap = config().onTap,
                         .variant = LarkButtonVariant::ghost,
                         .size = LarkButtonSize::medium,
                         .expand = true});
}
