/*
 * Draws a glyph button and tells its press-feedback base, through small overrides, which shadows,
 * corner radius and surface go with the current config. A config change passes through
 * configUpdated(), which hands the tap and label to the base before repainting.
 */
#include "et_icon_button.h"

#include "ember_tide_theme.h"
#include "et_surface.h"
#include "et_type.h"

#include "toolkit/material_icon.h"

#include <QPainter>

EtIconButton::EtIconButton(EtIconButtonConfig config, QWidget *parent) : PressFeedback(parent), Configurable(std::move(config))
{
    setFixedSize(kSize, kSize);
    // Takes the same path as a later change, so the tap and shadows are set from the start; the
    // argument is ignored.
    configUpdated({});
}

void EtIconButton::configUpdated(const EtIconButtonConfig &)
{
    setTap(config().onTap, config().semanticLabel);
    shadowsChanged();
    update();
}

QColor EtIconButton::glyphColor() const
{
    return config().color ? *config().color : et(this).*(config().token);
}

QList<BoxShadow> EtIconButton::shadows(const EmberTideColors &c) const
{
    return config().filled ? c.e1() : QList<BoxShadow>{};
}

bool EtIconButton::raisedSurface() const
{
    return config().filled;
}

qreal EtIconButton::cornerRadius() const
{
    // A circle needs radius 44 / 2 = 22; without a fill the circle flag has no effect.
    return config().filled && config().circle ? kSize / 2.0 : EtRadius::sm;
}

void EtIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    if (config().filled)
        EmberTide::paintRaisedSurface(p, QRectF(rect()), cornerRadius(), c);
    MaterialIcons::paint(p, QRectF(rect()), config().icon, kGlyph, glyphColor());
}
