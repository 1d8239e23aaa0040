#pragma once
// An on/off switch: the adaptive switch, or the classic one with a green thumb when on.

#include "core/design/switch_control.h"
#include "core/ui_style.h"
#include "toolkit/configurable.h"

class UiStyleWatcher;

struct StyledSwitchConfig {
    bool value = false;
    std::function<void(bool)> onChanged{};
};

class StyledSwitch : public SwitchControl, public Configurable<StyledSwitchConfig> {
    Q_OBJECT
public:
    explicit StyledSwitch(StyledSwitchConfig config = {}, QWidget *parent = nullptr);

    UiStyle uiStyle() const;
    SwitchLook look() const override;

protected:
    void configUpdated(const StyledSwitchConfig &previous) override;

private:
    UiStyleWatcher *m_watcher;
};
