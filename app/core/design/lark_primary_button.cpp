/*
 * Passes its config on to the button supplied by the base class, at construction and after each
 * config change.
 */
#include "core/design/lark_primary_button.h"

#include "core/design/lark_button.h"

LarkPrimaryButton::LarkPrimaryButton(LarkPrimaryButtonConfig config, QWidget *parent)
    : LarkStepButton(parent), Configurable(std::move(config))
{
    apply();
}

void LarkPrimaryButton::configUpdated(const LarkPrimaryButtonConfig &)
{
    apply();
}

void LarkPrimaryButton::apply()
{
    const LarkPrimaryButtonConfig &c = config();
    // Variant, size and width are fixed here on each pass, so a config can't alter the look.
    button()->setConfig({.label = c.label,
                         .onTap = c.onTap,
                         .trailingIcon = c.trailingIcon,
                         .variant = LarkButtonVariant::primary,
                         .size = LarkButtonSize::large,
                         .expand = true,
                         .loading = c.loading});
}
