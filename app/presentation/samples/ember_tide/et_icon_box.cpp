/*
 * Paints a square box with a centred glyph, reading sizes and colours from the config each time it
 * paints. The colours are resolved against the palette in scope on every call, so no colour is
 * stored that a theme change could leave stale. A config change therefore only asks for a new
 * layout and a repaint.
 */
#include "et_icon_box.h"

#include "ember_tide_theme.h"
#include "et_surface.h"

#include "toolkit/material_icon.h"

#include <QPainter>
#include <cmath>

EtIconBox::EtIconBox(EtIconBoxConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EtIconBox::configUpdated(const EtIconBoxConfig &)
{
    updateGeometry();
    update();
}

QColor EtIconBox::fillColor() const
{
    const EtIconBoxConfig &cfg = config();
    if (cfg.background)
        return *cfg.background;
    const EmberTideColors c = et(this);
    if (cfg.color) {
        QColor tint = *cfg.color;
        // Sets the opacity outright, replacing any the given colour had: 20% on a dark palette,
        // 14% on a light one.
        tint.setAlphaF(c.isDark ? 0.2 : 0.14);
        return tint;
    }
    return c.surfaceSunken;
}

QColor EtIconBox::glyphColor() const
{
    return config().color ? *config().color : et(this).ink;
}

qreal EtIconBox::glyphSize() const
{
    return config().iconSize ? *config().iconSize : config().size / 2;
}

QSize EtIconBox::sizeHint() const
{
    // Rounds up so that a size of 40.5 gets a 41-pixel widget and the box is not cut off.
    const int s = int(std::ceil(config().size));
    return QSize(s, s);
}

void EtIconBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), QSizeF(config().size, config().size));
    EmberTide::paintBox(p, box, config().radius, fillColor());
    MaterialIcons::paint(p, box, config().icon, glyphSize(), glyphColor());
}
