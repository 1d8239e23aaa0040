/*
 * Puts a child widget on a raised, optionally pressable surface, swapping the child and updating
 * margins and tap handling on each config change.
 */
#include "et_card.h"

#include "ember_tide_theme.h"
#include "et_surface.h"

#include "core/design/child_slot.h"

#include <QPainter>
#include <QVBoxLayout>

EtCard::EtCard(EtCardConfig config, QWidget *parent) : PressFeedback(parent), Configurable(std::move(config))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    configUpdated({});
}

void EtCard::configUpdated(const EtCardConfig &previous)
{
    ChildSlot::replace(this, {previous.child}, {config().child});
    layout()->setContentsMargins(config().inset);
    // An unchanged child is already in the layout, so only one that indexOf doesn't find is added.
    if (config().child && layout()->indexOf(config().child) < 0)
        layout()->addWidget(config().child);
    setTap(config().onTap, config().semanticLabel);
    shadowsChanged();
    update();
}

void EtCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    EmberTide::paintRaisedSurface(p, QRectF(rect()), config().radius, et(this));
}
