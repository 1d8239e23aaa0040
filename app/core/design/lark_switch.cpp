/*
 * Hands the config's value and callback to SwitchControl and supplies its colours. The constructor
 * calls configUpdated itself, as a base constructor cannot reach this override.
 */
#include "core/design/lark_switch.h"

#include "core/design/lark_theme_x.h"

LarkSwitch::LarkSwitch(LarkSwitchConfig config, QWidget *parent) : SwitchControl(parent), Configurable(std::move(config))
{
    configUpdated({});
}

void LarkSwitch::configUpdated(const LarkSwitchConfig &)
{
    setSwitch(config().value, config().onChanged);
}

SwitchLook LarkSwitch::look() const
{
    const LarkColors c = lark(this);
    SwitchLook l;
    l.shape = SwitchLook::Shape::material;
    l.trackOn = c.accent;
    l.thumbOn = QColor(0xFF, 0xFF, 0xFF);
    l.trackOff = c.fill;
    l.thumbOff = c.inkSubtle;
    l.outlineOff = c.inkSubtle;
    l.overlay = c.ink;
    // Replaces the token's own alpha, leaving ink at 8% opacity.
    l.overlay.setAlphaF(0.08);
    l.focusRing = c.ink;
    return l;
}
