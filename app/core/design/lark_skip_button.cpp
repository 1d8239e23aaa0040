/*
 * Sets up the button inherited from LarkStepButton as a quiet, full-width one; construction and
 * later config changes both go through apply(), which passes on the current label and tap handler.
 */
#include "core/design/lark_skip_button.h"

#include "core/design/lark_button.h"

LarkSkipButton::LarkSkipButton(LarkSkipButtonConfig config, QWidget *parent)
    : LarkStepButton(parent), Configurable(std::move(config))
{
    apply();
}

void LarkSkipButton::configUpdated(const LarkSkipButtonConfig &)
{
    apply();
}

void LarkSkipButton::apply()
{
    button()->setConfig({.label = config().label,
                         .onTap = config().onTap,
                         .variant = LarkButtonVariant::ghost,
                         .size = LarkButtonSize::medium,
                         .expand = true});
}
