#include "core/design/lark_bar_button.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/material_icon.h"

#include <QPainter>

LarkBarButton::LarkBarButton(LarkBarButtonConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setFixedSize(kSize, kSize);
    apply();
}

void LarkBarButton::configUpdated(const LarkBarButtonConfig &)
{
    apply();
}

void LarkBarButton::apply()
{
    QString name = config().label;
    if (name.isEmpty()) {
        name = config().icon;
        for (const char *suffix : {"_rounded", "_outlined", "_sharp", "_ios", "_new"})
            if (name.endsWith(QLatin1String(suffix)))
                name.chop(int(qstrlen(suffix)));
        name.replace(u'_', u' ');
    }
    setAccessibleName(name);
    setTappable(bool(config().onTap));
    update();
}

void LarkBarButton::activate()
{
    const std::function<void()> onTap = config().onTap;
    if (onTap)
        onTap();
}

void LarkBarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const QRectF box = rect();
    if (isTappable() && (isHovered() || isPressed())) {
        QColor overlay = c.ink;
        overlay.setAlphaF(isPressed() ? 0.1 : 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(overlay);
        p.drawEllipse(box);
    }
    MaterialIcons::paint(p, box, config().icon, config().iconSize, c.ink);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, box, box.height() / 2, c.ink);
}
