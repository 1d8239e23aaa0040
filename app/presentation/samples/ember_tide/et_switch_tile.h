#pragma once
// A settings tile whose trailing view is a switch; a tap anywhere on the tile flips it. Tile and switch
// are one control: one focus stop, one accessible check box.

#include "et_settings_tile.h"

#include "core/design/switch_control.h"

namespace EmberTide {

// The switch in the tracker theme's switch colours; input goes to the tile around it.
class Switch : public SwitchControl {
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);
    void setValue(bool value, std::function<void(bool)> onChanged);
    SwitchLook look() const override;
};

}  // namespace EmberTide

struct EtSwitchTileConfig {
    QString icon = QStringLiteral("dark_mode_outlined");
    QString title{};
    bool value = false;
    std::function<void(bool)> onChanged{};
};

class EtSwitchTile : public EtSettingsTile {
    Q_OBJECT
public:
    explicit EtSwitchTile(EtSwitchTileConfig config = {}, QWidget *parent = nullptr);

    void setSwitchConfig(EtSwitchTileConfig config);
    const EtSwitchTileConfig &switchConfig() const { return m_switchConfig; }
    EmberTide::Switch *switchView() const { return m_switch; }

private:
    EtSettingsTileConfig tileConfig();

    EtSwitchTileConfig m_switchConfig;
    EmberTide::Switch *m_switch = nullptr;
};
