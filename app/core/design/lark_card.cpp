/*
 * Draws a rounded panel behind one child, which a box layout holds inside the configured insets.
 * Construction and later configs both pass through apply(), which needs the earlier child to swap
 * it for the new one.
 */
#include "core/design/lark_card.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "core/design/lark_theme_x.h"
#include "core/design/surface_token.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

LarkCard::LarkCard(LarkCardConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Grouping);
    // A secondary LarkButton that finds fill as its surface paints itself in canvas with a line.
    SurfaceToken::mark(this, &LarkColors::fill);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    apply(nullptr);
}

void LarkCard::configUpdated(const LarkCardConfig &previous)
{
    apply(previous.child);
}

void LarkCard::apply(QWidget *previousChild)
{
    ChildSlot::replace(this, {previousChild}, {config().child});
    layout()->setContentsMargins(config().insets);
    // A config may keep the same child; the check avoids adding it to the layout twice.
    if (config().child && layout()->indexOf(config().child) < 0)
        layout()->addWidget(config().child);
    update();
}

void LarkCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);
    p.fillPath(shape, c.fill);
    p.strokePath(shape, QPen(c.line, 1));
}
