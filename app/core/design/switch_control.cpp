/*
 * Holds a switch's value, callback and animated thumb position, and draws through the SwitchLook
 * its subclass returns. Activation only reports the flipped value; the switch itself changes when
 * setSwitch is called, which also updates the accessible state.
 */
#include "core/design/switch_control.h"

#include "core/design/accessible_control.h"

#include <QPainter>

SwitchControl::SwitchControl(QWidget *parent)
    : Tappable(parent), m_position(this, std::chrono::milliseconds(200), Curves::easeOutCubic, [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::CheckBox);
    AccessibleControl::setChecked(this, false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_position.setTarget(0.0);
}

void SwitchControl::setSwitch(bool value, std::function<void(bool)> onChanged)
{
    m_value = value;
    m_onChanged = std::move(onChanged);
    // While hidden the thumb jumps, so the switch does not appear in mid-slide.
    if (isVisible())
        m_position.setTarget(value ? 1.0 : 0.0);
    else
        m_position.jumpTo(value ? 1.0 : 0.0);
    AccessibleControl::setChecked(this, value);
    // Without a callback the switch is disabled and drawn faded.
    setEnabled(bool(m_onChanged));
    update();
}

void SwitchControl::activate()
{
    // A copy, because the callback may call setSwitch or delete the control and so destroy
    // m_onChanged while it runs.
    const std::function<void(bool)> onChanged = m_onChanged;
    if (onChanged)
        onChanged(!m_value);
}

QSize SwitchControl::sizeHint() const
{
    // Leaves 4 pixels on each side of the track for the focus ring and the hover circle.
    return look().size() + QSize(8, 8);
}

void SwitchControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    look().paint(p, size(), position(), isHovered(), isPressed(), showsFocusRing(), isEnabled(),
                 layoutDirection() == Qt::RightToLeft);
}
