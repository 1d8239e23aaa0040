#pragma once
// An on/off switch that reports the flipped value; its owner sets the new value. The look comes from
// the subclass (LarkSwitch, StyledSwitch).

#include "core/design/switch_look.h"
#include "core/design/tappable.h"
#include "toolkit/animated_value.h"

#include <functional>

class SwitchControl : public Tappable {
    Q_OBJECT
public:
    explicit SwitchControl(QWidget *parent = nullptr);

    bool value() const { return m_value; }
    // The thumb's place from 0 (off) to 1 (on), as painted now.
    double position() const { return m_position.value(); }

    QSize sizeHint() const override;

protected:
    virtual SwitchLook look() const = 0;
    void setSwitch(bool value, std::function<void(bool)> onChanged);
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_value = false;
    std::function<void(bool)> m_onChanged;
    AnimatedValue<double> m_position;
};
