/*
 * Turns a settings tile into a switch row. The switch inside is display only, while the tile
 * handles taps, focus and the accessible state. A tap reports the opposite value to onChanged, and
 * the row changes when setSwitchConfig is called with the new value.
 */
#include "et_switch_tile.h"

#include "ember_tide_theme.h"

#include "core/design/accessible_control.h"

namespace EmberTide {

Switch::Switch(QWidget *parent) : SwitchControl(parent)
{
    // The tile takes the taps, the focus and the accessible node.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    AccessibleControl::setRole(this, QAccessible::NoRole);
}

void Switch::setValue(bool value, std::function<void(bool)> onChanged)
{
    setSwitch(value, std::move(onChanged));
    // Repeated after setSwitch so that the switch stays out of the accessible state and the focus
    // order on each update.
    AccessibleControl::setChecked(this, std::nullopt);
    setFocusPolicy(Qt::NoFocus);
}

SwitchLook Switch::look() const
{
    const EmberTideTheme *theme = emberTideThemeOf(this);
    // Without a theme in scope the light theme's switch colours are used.
    const EtSwitchTheme s = theme ? theme->switches : emberTideTheme(Brightness::light).switches;
    const EmberTideColors c = et(this);
    SwitchLook l;
    l.shape = SwitchLook::Shape::material;
    l.trackOn = s.trackOn;
    l.trackOff = s.trackOff;
    l.thumbOn = s.thumbOn;
    l.thumbOff = s.thumbOff;
    l.outlineOff = s.outlineOff;
    l.overlay = Qt::transparent;
    l.focusRing = c.primary;
    return l;
}

}  // namespace EmberTide

// The base is first built with an empty configuration, then rebuilt here with the switch as its
// trailing view.
EtSwitchTile::EtSwitchTile(EtSwitchTileConfig config, QWidget *parent)
    : EtSettingsTile({}, parent), m_switchConfig(std::move(config))
{
    setSwitchConfig(m_switchConfig);
}

void EtSwitchTile::setSwitchConfig(EtSwitchTileConfig config)
{
    m_switchConfig = std::move(config);
    setConfig(tileConfig());
    // Set after setConfig, whose rebuild calls setTap, so that the checkbox role, state and name
    // have the last word.
    AccessibleControl::setRole(this, QAccessible::CheckBox);
    AccessibleControl::setChecked(this, m_switchConfig.value);
    setAccessibleName(m_switchConfig.title);
}

EtSettingsTileConfig EtSwitchTile::tileConfig()
{
    const EtSwitchTileConfig &cfg = m_switchConfig;
    // Made once and passed as the same pointer each time, so the base tile keeps it across
    // rebuilds.
    if (!m_switch)
        m_switch = new EmberTide::Switch;
    m_switch->setValue(cfg.value, cfg.onChanged);
    std::function<void()> onTap;
    // The value is captured as it is now: a tile showing true calls onChanged(false). Without
    // onChanged the tap stays empty.
    if (cfg.onChanged)
        onTap = [onChanged = cfg.onChanged, value = cfg.value] { onChanged(!value); };
    return EtSettingsTileConfig{
        .icon = cfg.icon, .title = cfg.title, .unread = false, .trailing = m_switch, .onTap = onTap};
}
