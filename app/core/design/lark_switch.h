#pragma once
// The page surfaces' switch: when on, a white thumb on an accent track.

#include "core/design/switch_control.h"
#include "toolkit/configurable.h"

struct LarkSwitchConfig {
    bool value = false;
    std::function<void(bool)> onChanged{};  // none disables the switch
};

class LarkSwitch : public SwitchControl, public Configurable<LarkSwitchConfig> {
    Q_OBJECT
public:
    explicit LarkSwitch(LarkSwitchConfig config = {}, QWidget *parent = nullptr);

    SwitchLook look() const override;

protected:
    void configUpdated(const LarkSwitchConfig &previous) override;
};
