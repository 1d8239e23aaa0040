#include "core/design/lark_back_button.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/material_icon.h"

#include <QPainter>

LarkBackButton::LarkBackButton(LarkBackButtonConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setAccessibleName(QStringLiteral("Back"));
    setFixedSize(kSize, kSize);
}

void LarkBackButton::configUpdated(const LarkBackButtonConfig &)
{
    update();
}

void LarkBackButton::activate()
{
    const auto onTap = config().onTap;
    if (onTap)
        onTap();
}

void LarkBackButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const QRectF box = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(c.fill);
    p.drawEllipse(box);
    if (isHovered() || isPressed()) {
        QColor tint = c.ink;
        tint.setAlphaF(isPressed() ? 0.12 : 0.06);
        p.setBrush(tint);
        p.drawEllipse(box);
    }
    MaterialIcons::paint(p, box, QStringLiteral("chevron_left_rounded"), 30, c.ink);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, box, kSize / 2.0, c.ink);
}
