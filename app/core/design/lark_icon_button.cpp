#include "core/design/lark_icon_button.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/material_icon.h"
#include "toolkit/tooltip.h"

#include <QPainter>

LarkIconButton::LarkIconButton(LarkIconButtonConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Button);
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

void LarkIconButton::activate()
{
    // The callback may delete the button.
    const std::function<void()> onTap = config().onTap;
    if (onTap)
        onTap();
}

void LarkIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const QRectF box = rect();
    if (isTappable() && (isHovered() || isPressed())) {
        QColor overlay = c.ink;
        overlay.setAlphaF(isPressed() ? 0.12 : 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(overlay);
        p.drawEllipse(box);
    }
    QColor icon = c.*config().token;
    if (!isTappable())
        icon.setAlphaF(icon.alphaF() * 0.4);
    MaterialIcons::paint(p, box, config().icon, config().iconSize, icon);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, box, box.height() / 2, c.ink);
}
