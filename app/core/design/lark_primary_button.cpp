#include "core/design/lark_primary_button.h"

#include "core/design/lark_button.h"

#include <QVBoxLayout>

LarkPrimaryButton::LarkPrimaryButton(LarkPrimaryButtonConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_button(new LarkButton)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    setFocusProxy(m_button);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    apply();
}

void LarkPrimaryButton::configUpdated(const LarkPrimaryButtonConfig &)
{
    apply();
}

void LarkPrimaryButton::apply()
{
    const LarkPrimaryButtonConfig &c = config();
    m_button->setConfig({.label = c.label,
                         .onTap = c.onTap,
                         .trailingIcon = c.trailingIcon,
                         .variant = LarkButtonVariant::primary,
                         .size = LarkButtonSize::large,
                         .expand = true,
                         .loading = c.loading});
}
