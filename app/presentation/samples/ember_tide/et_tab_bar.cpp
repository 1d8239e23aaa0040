/*
 * Draws a five-tab navigation pill or side rail and reports taps to its owner. A tap enters
 * through TabSlot::activate and EtTabBar::select, which only runs the configured callback; the
 * selection moves once the owner sets a config with another index. configUpdated then hands the
 * slots their item and selected state, and they blend their glyph colours while the bar slides one
 * shared dot. Slot and dot positions come from separate formulas over the same geometry, so they
 * have to change together.
 */
#include "et_tab_bar.h"

#include "ember_tide_theme.h"
#include "et_surface.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "et_paint.h"
#include "core/design/keyboard_focus.h"
#include "toolkit/material_icon.h"

#include <QPainter>

namespace {
constexpr qreal kGlyph = 22;
constexpr qreal kDot = 4;
}  // namespace

namespace EmberTide {

TabSlot::TabSlot(int index, QWidget *parent)
    : Tappable(parent), m_index(index), m_color(this, EtMotion::standard, EtMotion::curve(), [this] { update(); })
{
    setObjectName(QStringLiteral("et-tab-%1").arg(index));
    AccessibleControl::setRole(this, QAccessible::Button);
}

void TabSlot::setItem(const EtTabItem &item, bool selected, bool rail)
{
    // Kept for painting and for scopeChanged, which needs the selected state to pick the colour
    // again under a new palette.
    m_item = item;
    m_selected = selected;
    m_rail = rail;
    setAccessibleName(item.label);
    AccessibleControl::setSelected(this, selected);
    retarget();
    update();
}

void TabSlot::retarget()
{
    const EmberTideColors c = et(this);
    m_color.setTarget(m_selected ? c.primary : c.inkSubtle);
}

void TabSlot::scopeChanged(std::type_index scope)
{
    Tappable::scopeChanged(scope);
    // A new palette shows at once; only selection changes blend.
    const EmberTideColors c = et(this);
    m_color.jumpTo(m_selected ? c.primary : c.inkSubtle);
    update();
}

QRectF TabSlot::glyphRect() const
{
    // Glyph and dot are centred as one block 32 high: 22 of glyph, a gap of 6 and 4 of dot. In a
    // slot 64 high the glyph spans 16 to 38 and the bar draws its dot from 44 to 48.
    const qreal top = (height() - 32) / 2.0;
    return QRectF((width() - kGlyph) / 2.0, top, kGlyph, kGlyph);
}

void TabSlot::activate()
{
    // The slot keeps no selection logic of its own; under a parent that is not an EtTabBar a tap
    // does nothing.
    if (auto *bar = qobject_cast<EtTabBar *>(parentWidget()))
        bar->select(m_index);
}

void TabSlot::paintEvent(QPaintEvent *)
{
    // No background is filled here, so the bar's pill and its dot show through the slot.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::paint(p, glyphRect(), m_item.icon, kGlyph, glyphColor());
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 14, et(this).primary);
}

}  // namespace EmberTide

const QList<EtTabItem> &EtTabBar::items()
{
    static const QList<EtTabItem> all{
        {QStringLiteral("grid_view_outlined"), QStringLiteral("Home")},
        {QStringLiteral("fitness_center_outlined"), QStringLiteral("Workouts")},
        {QStringLiteral("restaurant_outlined"), QStringLiteral("Nutrition")},
        {QStringLiteral("bar_chart_outlined"), QStringLiteral("Progress")},
        {QStringLiteral("person_outline_rounded"), QStringLiteral("Profile")},
    };
    return all;
}

EtTabBar::EtTabBar(EtTabBarConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_dot(this, EtMotion::tabDot, EtMotion::curve(), [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::PageTabList);
    for (int i = 0; i < 5; ++i)
        m_slots << new EmberTide::TabSlot(i, this);
    // The slots must exist before this call, which fills them from the first config.
    configUpdated({});
    // Puts the dot in place without a slide when the bar is first built.
    m_dot.jumpTo(dotPosition(this->config().index));
}

void EtTabBar::configUpdated(const EtTabBarConfig &previous)
{
    const EtTabBarConfig &cfg = config();
    // Always the five tabs, whatever the list holds.
    const QList<EtTabItem> &shown = cfg.items.size() == 5 ? cfg.items : items();
    for (int i = 0; i < m_slots.size(); ++i)
        m_slots[i]->setItem(shown[i], i == cfg.index, cfg.rail);
    if (cfg.rail)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (cfg.rail != previous.rail) {
        // Another form: the dot starts where the new form puts it.
        layoutSlots();
        m_dot.jumpTo(dotPosition(cfg.index));
    } else {
        m_dot.setTarget(dotPosition(cfg.index));
    }
    updateShadow();
    updateGeometry();
    update();
}

QSize EtTabBar::sizeHint() const
{
    if (config().rail)
        return QSize(kThickness, 2 * kInset + 5 * kRailSlot);
    // 336 x 64 for the pill; the rail asks for 64 x 296.
    return QSize(2 * kInset + 5 * kThickness, kThickness);
}

QSize EtTabBar::minimumSizeHint() const
{
    if (config().rail)
        return sizeHint();
    // Slots may shrink from 64 to 44 wide, which gives a minimum of 236.
    return QSize(2 * kInset + 5 * 44, kThickness);
}

QRectF EtTabBar::slotRect(int index) const
{
    if (config().rail)
        return QRectF(0, kInset + index * kRailSlot, kThickness, kRailSlot);
    const qreal w = (width() - 2.0 * kInset) / 5.0;
    return QRectF(kInset + index * w, 0, w, kThickness);
}

QPointF EtTabBar::dotPosition(int index) const
{
    // The rail's slot is 56 high, so the glyph starts at 12 and the dot 28 below that, at 40. 30
    // centres the 4 wide dot in a width of 64.
    if (config().rail)
        return QPointF(30, kInset + index * kRailSlot + 40);
    const qreal w = (width() - 2.0 * kInset) / 5.0;
    // The x is the slot's centre less half the dot: at width 336 a slot is 64 wide, so index 2
    // gives 8 + 160 - 2 = 166.
    return QPointF(kInset + w * (index + 0.5) - kDot / 2, (kThickness - 32) / 2.0 + 28);
}

QRectF EtTabBar::dotRect() const
{
    return QRectF(m_dot.value(), QSizeF(kDot, kDot));
}

QRectF EtTabBar::dotTarget() const
{
    return QRectF(dotPosition(config().index), QSizeF(kDot, kDot));
}

void EtTabBar::layoutSlots()
{
    // toAlignedRect rounds outwards, so fractional slots leave no gap but can share a pixel
    // column: at width 360 the first ends at 77 and the second starts at 76.
    for (int i = 0; i < m_slots.size(); ++i)
        m_slots[i]->setGeometry(slotRect(i).toAlignedRect());
}

void EtTabBar::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSlots();
    // The width moves the horizontal dot; a resize does not animate it.
    m_dot.jumpTo(dotPosition(config().index));
}

void EtTabBar::updateShadow()
{
    const QList<BoxShadow> shadows = et(this).e2();
    if (shadows.isEmpty() == !graphicsEffect())
        return;
    // The widget owns its graphics effect and setGraphicsEffect deletes the one it replaces, so
    // nothing is deleted here.
    if (shadows.isEmpty())
        setGraphicsEffect(nullptr);
    else
        setGraphicsEffect(new EmberTide::FaceShadowEffect(shadows, kThickness / 2.0, et(this).surface.alpha() == 255, this));
}

void EtTabBar::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    updateShadow();
}

void EtTabBar::select(int index)
{
    // A copy, so the function stays alive if the callback sets a new config on this bar while it
    // runs.
    const auto onSelect = config().onSelect;
    if (onSelect)
        onSelect(index);
}

void EtTabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    QColor border = c.line;
    // An edge colour from the palette is used as it is; only the plain line colour is thinned to
    // alpha 0.6.
    if (const auto edge = c.edge())
        border = edge->color;
    else
        border.setAlphaF(0.6);
    EmberTide::paintBox(p, QRectF(rect()), EtRadius::pill, c.surface, border);
    p.setPen(Qt::NoPen);
    p.setBrush(c.primary);
    p.drawEllipse(dotRect());
}
