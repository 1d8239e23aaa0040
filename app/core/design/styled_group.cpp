/*
 * Stacks rows in a column over a rounded surface. Each config empties the column and fills it
 * again in the order given, while a style change renews the clip and the fill. Painting takes its
 * colour from m_colors, not from surfaceColor(), so that a theme change can show the colours in
 * between.
 */
#include "core/design/styled_group.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "core/design/lark_theme_x.h"
#include "core/design/surface_clip.h"
#include "core/design/surface_colors.h"
#include "core/design/theme_data.h"
#include "core/design/velmora/velmora_palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

StyledGroup::StyledGroup(StyledGroupConfig config, QWidget *parent)
    : StyledView(parent), Configurable(std::move(config)), m_column(new QVBoxLayout(this)),
      m_colors(new SurfaceColors(this, [this] { return std::pair{surfaceColor(), QColor(Qt::transparent)}; }))
{
    AccessibleControl::setRole(this, QAccessible::List);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The group grows no taller than its rows need, so spare height in a parent is not spread
    // between them.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    SurfaceClip::attach(this, radius());
    configUpdated({});
}

QColor StyledGroup::surfaceColor() const
{
    if (uiStyle() == UiStyle::classic)
        return VelmoraPalette::surface(velmoraColor(themeOf(this)));
    return lark(this).fill;
}

qreal StyledGroup::radius() const
{
    return uiStyle() == UiStyle::classic ? kClassicRadius : kAdaptiveRadius;
}

void StyledGroup::configUpdated(const StyledGroupConfig &previous)
{
    // takeAt() hands over the layout item, which is deleted here; the row widget it refers to
    // lives on. Starting from an empty column lets kept rows change places, such as A, B becoming
    // B, A.
    while (QLayoutItem *item = m_column->takeAt(0))
        delete item;
    ChildSlot::replace(this, previous.rows, config().rows);
    // Null rows are skipped and leave no gap.
    for (QWidget *row : config().rows)
        if (row)
            m_column->addWidget(row);
}

void StyledGroup::styleChanged(UiStyle style)
{
    // The clip was given the radius as a plain number, so it needs the new style's value, 12 or
    // 18, to match the painted corners.
    SurfaceClip::attach(this, radius());
    // The form changes at once; only theme changes animate the colour.
    m_colors->refresh(true);
    StyledView::styleChanged(style);
}

void StyledGroup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius(), radius());
    p.fillPath(shape, m_colors->fill());
}
