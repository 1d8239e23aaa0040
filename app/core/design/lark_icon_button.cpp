/*
 * Applies its config to a round button and supplies the look the base asks for; the constructor
 * and configUpdated share apply.
 */
#include "core/design/lark_icon_button.h"

#include "toolkit/tooltip.h"

LarkIconButton::LarkIconButton(LarkIconButtonConfig config, QWidget *parent)
    : LarkRoundButton(parent), Configurable(std::move(config))
{
    apply();
}

void LarkIconButton::configUpdated(const LarkIconButtonConfig &) { apply(); }

void LarkIconButton::apply()
{
    setFixedSize(config().size, config().size);
    Tooltip::attach(this, config().tooltip);
    setAccessibleName(config().tooltip);
    setTappable(bool(config().onTap));
    update();
}

LarkRoundButton::Look LarkIconButton::look(const LarkColors &colors) const
{
    QColor icon = colors.*config().token;
    // Without a tap handler the icon fades to 40% of its token's own alpha.
    if (!isTappable())
        icon.setAlphaF(icon.alphaF() * 0.4);
    return {config().icon, config().iconSize, icon, 0.12};
}
