/*
 * Paints a rounded surface, with a border in the classic style, behind a single content widget
 * held by a layout. The constructor makes that layout before it applies the first config, because
 * configUpdated() works on it. Colours are looked up from the style and theme at each paint and
 * not stored, so a repaint is enough to show a change.
 */
#include "core/design/styled_card.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "core/design/lark_theme_x.h"
#include "core/design/surface_token.h"
#include "core/design/theme_data.h"
#include "core/design/velmora/velmora_palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

StyledCard::StyledCard(StyledCardConfig config, QWidget *parent) : StyledView(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Grouping);
    // A card surface in both styles: controls filled like it (a secondary button, a field) take the
    // canvas inside a line on it, rather than vanishing into it (adaptive) or nearly so (classic).
    SurfaceToken::mark(this, &LarkColors::fill);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // Applies the first config by hand; the empty previous one means there is no old content to
    // replace.
    configUpdated({});
}

QColor StyledCard::surfaceColor() const
{
    if (uiStyle() == UiStyle::classic)
        return VelmoraPalette::surface(velmoraColor(themeOf(this)));
    return lark(this).fill;
}

QColor StyledCard::borderColor() const
{
    return uiStyle() == UiStyle::classic ? VelmoraPalette::cardBorder() : QColor(Qt::transparent);
}

void StyledCard::configUpdated(const StyledCardConfig &previous)
{
    ChildSlot::replace(this, {previous.content}, {config().content});
    layout()->setContentsMargins(config().insets);
    // Content kept from the last config is already in the layout and must not be added again.
    if (config().content && layout()->indexOf(config().content) < 0)
        layout()->addWidget(config().content);
    update();
}

void StyledCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool classic = uiStyle() == UiStyle::classic;
    const qreal r = classic ? kClassicRadius : kAdaptiveRadius;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r - 0.5, r - 0.5);
    p.fillPath(shape, surfaceColor());
    const QColor border = borderColor();
    if (border.alpha() > 0)
        p.strokePath(shape, QPen(border, 1));
}
