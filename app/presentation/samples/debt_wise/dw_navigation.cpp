/*
 * Draws the main navigation as a row of buttons at the bottom or a column at the side. Both
 * containers hand their config to syncButtons, which keeps one NavButton for each item and gives
 * it its selected flag and tap callback. A tap runs from activate through onTap to onSelect with
 * the item's index. The button does not select itself: the highlight moves only when a config with
 * a new selectedIndex arrives. Scope changes lead both containers to applyInsets for the safe
 * area.
 */
#include "presentation/samples/debt_wise/dw_navigation.h"

#include "core/design/accessible_control.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_surfaces.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "toolkit/material_icon.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/tween.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

// Used by both sizeHint and paintEvent, so the space asked for matches what is drawn.
constexpr QSizeF kIndicator(56, 32);
constexpr qreal kNavigationIconSize = 22;
constexpr qreal kLabelGap = 2;
constexpr qreal kInkRadius = 36;

TextStyle navigationLabelStyle(bool selected)
{
    TextStyle s = LoanType::caption;
    s.weight = selected ? 700 : 600;
    return s;
}

// Rebuilds the buttons of a bar or a rail from the config: item i is selected when i is the index.
void syncButtons(QWidget *owner, QBoxLayout *layout, int firstIndex, QList<NavButton *> &buttons, const DwNavConfig &c,
                 int stretch)
{
    // Existing buttons are reused and only the surplus at the end is deleted, so a change of
    // selection can animate on the same widgets.
    while (buttons.size() > c.items.size())
        delete buttons.takeLast();
    while (buttons.size() < c.items.size()) {
        auto *b = new NavButton({}, owner);
        // The new button goes right behind the existing ones: in the rail, with firstIndex 2 and
        // three buttons, it lands at 5, still ahead of the closing stretch.
        layout->insertWidget(firstIndex + int(buttons.size()), b, stretch);
        buttons.append(b);
    }
    for (int i = 0; i < c.items.size(); ++i) {
        // A copy, captured by value below, so the callback does not depend on the config passed in
        // here.
        const std::function<void(int)> onSelect = c.onSelect;
        // An index outside the list selects no button. Without onSelect the callback stays empty,
        // and the button then turns itself untappable in configUpdated.
        buttons[i]->setConfig({.item = c.items[i],
                               .selected = i == c.selectedIndex,
                               .onTap = onSelect ? std::function<void()>([onSelect, i] { onSelect(i); })
                                                 : std::function<void()>()});
    }
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. An item's
// position is the index that onSelect reports for it.
const QList<DwNavItem> &dwNavItems()
{
    static const QList<DwNavItem> items{
        {QStringLiteral("calculate_outlined"), QStringLiteral("calculate_rounded"), QStringLiteral("Tính")},
        {QStringLiteral("bookmark_border_rounded"), QStringLiteral("bookmark_rounded"), QStringLiteral("Đã lưu")},
        {QStringLiteral("grid_view_outlined"), QStringLiteral("grid_view_rounded"), QStringLiteral("Công cụ")},
        {QStringLiteral("settings_outlined"), QStringLiteral("settings_rounded"), QStringLiteral("Cài đặt")},
    };
    return items;
}

// ---- NavButton

NavButton::NavButton(NavButtonConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config)), m_selected(this, LoanMotion::state, Curves::linear, [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Jumps, so a button created as selected starts highlighted instead of fading in. The member
    // is read through this because the parameter of the same name has been moved from.
    m_selected.jumpTo(this->config().selected ? 1.0 : 0.0);
    configUpdated(this->config());
}

void NavButton::configUpdated(const NavButtonConfig &)
{
    // The fade runs only where it can be seen; a hidden button takes its final state at once and
    // shows no late animation when it appears.
    if (isVisible())
        m_selected.setTarget(config().selected ? 1.0 : 0.0);
    else
        m_selected.jumpTo(config().selected ? 1.0 : 0.0);
    setAccessibleName(config().item.labelText);
    AccessibleControl::setSelected(this, config().selected);
    setTappable(bool(config().onTap));
    update();
}

QSize NavButton::sizeHint() const
{
    // Measured in the heavier selected weight, so the size does not change with the selection. A
    // label 70 wide gives 78; one of 40 falls back to the indicator's 56 and gives 64.
    const TextStyle style = navigationLabelStyle(true);
    const QFont f = dwFont(style, this);
    const qreal w = std::max(kIndicator.width(), QFontMetricsF(f).horizontalAdvance(config().item.labelText));
    return QSize(int(std::ceil(w)) + 8, int(std::ceil(kIndicator.height() + kLabelGap + dwLineHeight(style, f))) + 8);
}

QSize NavButton::minimumSizeHint() const
{
    // Narrower than a long label needs, which is allowed because paintEvent scales the label down.
    return QSize(int(kIndicator.width()), sizeHint().height());
}

void NavButton::activate()
{
    // Copied first, because the call may lead to a new config that replaces the stored function
    // while it is still running.
    const std::function<void()> onTap = config().onTap;
    if (onTap)
        onTap();
}

void NavButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LoanColors c = dw(this);
    const bool sel = config().selected;
    const double t = m_selected.value();
    const TextStyle style = navigationLabelStyle(sel);
    const QFont f = dwFont(style, this);
    const qreal lineBox = dwLineHeight(style, f);
    const qreal columnHeight = kIndicator.height() + kLabelGap + lineBox;
    // Centres icon and label as one block: at height 64 with a 16 high line the block is 50 high
    // and starts at 7.
    const qreal top = (height() - columnHeight) / 2;

    // The ink: a rounded area around the column.
    const QRectF inkArea = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (isTappable())
        dwPaintInk(p, dwRoundedPath(inkArea, kInkRadius), c.ripple, isHovered(), isPressed());

    const QRectF indicator(QPointF((width() - kIndicator.width()) / 2, top), kIndicator);
    // The pill fades with t, as does the label colour below, while the icon and the font weight
    // switch at once.
    p.fillPath(dwRoundedPath(indicator, LoanRadius::pill), dwAlpha(c.surfaceTint, t));
    MaterialIcons::paint(p, indicator, sel ? config().item.selectedIcon : config().item.icon, kNavigationIconSize,
                         sel ? c.onTint : c.inkMuted);

    // One line, scaled down to fit.
    const QString label = config().item.labelText;
    const qreal natural = QFontMetricsF(f).horizontalAdvance(label);
    const qreal room = std::max<qreal>(1, width() - 4);
    // With a width of 64 the room is 60, so a label 75 wide is drawn at 0.8. Shorter labels are
    // never enlarged, and the lower limit of 1 on the room keeps the scale positive.
    const qreal scale = natural > room ? room / natural : 1.0;
    const qreal labelTop = indicator.bottom() + kLabelGap;
    p.save();
    // The origin moves to the middle of the label's line before scaling, so the text shrinks
    // around its centre and stays under the icon.
    p.translate(width() / 2.0, labelTop + lineBox / 2);
    p.scale(scale, scale);
    dwDrawLine(p, QPointF(-natural / 2, -lineBox / 2 + dwBaseline(style, f)), style, f, label,
               lerpColor(c.inkMuted, c.ink, t));
    p.restore();
    // Painted last, so the ring lies over the ink and the pill.
    if (showsFocusRing())
        dwPaintFocusRing(p, inkArea, kInkRadius, c);
}

// ---- DwBottomNav

DwBottomNav::DwBottomNav(DwNavConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::PageTabList);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    setMinimumHeight(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    configUpdated(this->config());
}

void DwBottomNav::configUpdated(const DwNavConfig &)
{
    // Stretch 1 for each button shares the width of the bar between them.
    syncButtons(this, static_cast<QBoxLayout *>(layout()), 0, m_buttons, config(), 1);
    applyInsets();
}

void DwBottomNav::applyInsets()
{
    const int bottom = int(std::lround(ScreenMetrics::of(this).padding.bottom()));
    layout()->setContentsMargins(8, 0, 8, bottom);
    // Grows with the safe area so the buttons keep their 64: a bottom padding of 34 gives 98.
    setMinimumHeight(64 + bottom);
    dwSetShadows(this, dw(this).shadowRaised(), 0);
}

void DwBottomNav::scopeChanged(std::type_index scope)
{
    applyInsets();
    View::scopeChanged(scope);
}

void DwBottomNav::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), dw(this).surface);
}

// ---- DwNavRail

DwNavRail::DwNavRail(DwNavConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::PageTabList);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(20);
    column->addWidget(new DwTile({.icon = QStringLiteral("calculate_rounded"), .variant = DwTileVariant::tint, .size = 48}),
                      0, Qt::AlignHCenter);
    column->addSpacing(8);
    // Takes the height left over, keeping the buttons together below the tile. syncButtons inserts
    // ahead of it.
    column->addStretch(1);
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    configUpdated(this->config());
}

void DwNavRail::configUpdated(const DwNavConfig &)
{
    // After the brand tile and the 8-high spacer.
    syncButtons(this, static_cast<QBoxLayout *>(layout()), 2, m_buttons, config(), 0);
    applyInsets();
}

void DwNavRail::applyInsets()
{
    const int top = int(std::lround(ScreenMetrics::of(this).padding.top()));
    // The right margin of 1 keeps the buttons off the separator line that paintEvent draws there
    // in a left-to-right layout.
    layout()->setContentsMargins(0, top + 24, 1, 0);
}

void DwNavRail::scopeChanged(std::type_index scope)
{
    applyInsets();
    View::scopeChanged(scope);
}

void DwNavRail::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const LoanColors c = dw(this);
    p.fillRect(rect(), c.surface);
    // The separator is on the right edge, or at x 0 when the layout runs right to left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    p.fillRect(QRectF(rtl ? 0 : width() - 1, 0, 1, height()), c.line);
}
