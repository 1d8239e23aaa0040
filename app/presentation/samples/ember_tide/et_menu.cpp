/*
 * Opens pop-up lists as coroutines and provides the button that uses them. showPopupList()
 * translates the tracker's theme and the caller's config into a look for the design system's menu,
 * including callbacks that measure and paint the labels. The button opens the list, waits for the
 * chosen index and passes it to its handler.
 */
#include "et_menu.h"

#include "ember_tide_theme.h"
#include "et_paint.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_menu.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"
#include "toolkit/overlay_host.h"
#include "toolkit/tooltip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace EmberTide {

namespace {

constexpr int kEntryHeight = 48;

}  // namespace

QCoro::Task<int> showPopupList(QWidget *anchor, QRect anchorRect, PopupListConfig config)
{
    const EmberTideTheme *found = emberTideThemeOf(anchor);
    // An anchor outside the tracker's theme gets the light one, so the list can still be drawn.
    const EmberTideTheme theme = found ? *found : emberTideTheme(Brightness::light);
    const EmberTideColors &c = theme.colors;
    const TextStyle style = config.style.value_or(theme.popupMenu.textStyle);
    const int inset = config.inset;
    const bool lineBox = config.lineBox;
    LarkMenuLook look{.entryHeight = kEntryHeight,
                      .minimumWidth = config.minimumWidth,
                      .name = config.name,
                      .entryName = config.name + QStringLiteral("Entry"),
                      .padding = 8,
                      .radius = theme.popupMenu.radius,
                      .fill = theme.popupMenu.color,
                      .side = theme.popupMenu.sideColor,
                      .tint = c.ink,
                      .ring = c.primary,
                      .checkable = config.checkable,
                      .current = config.current,
                      .focusFirst = false};
    if (!c.isDark)
        look.shadows = {BoxShadow{QColor(0, 0, 0, 0x24), {0, 4}, 12, 0}};
    // Captures values, not references, so the callback depends on neither this coroutine's locals
    // nor the config.
    look.paintLabel = [style, inset, lineBox, primary = c.primary, ink = c.ink](
                          QPainter &p, const QRectF &box, const QString &label, bool current, const QFont &base,
                          Qt::LayoutDirection direction) {
        // The current entry is primary even when the style brings its own colour; ink is used only
        // if the style has none.
        const QList<LineSpan> line{LineSpan{label, style, current ? primary : style.color.value_or(ink)}};
        LineLayout l = measureLine(line, base);
        if (!lineBox) {
            // Swaps the styled line height for the font's own. With ascent 15, descent 4 and line
            // height 24, the top in a 48-high entry moves from 12 to 14.5.
            const QFontMetricsF fm(style.font(base));
            l.lineBox = fm.height();
            l.baseline = fm.ascent();
        }
        const bool rtl = direction == Qt::RightToLeft;
        // Right to left, a label 60 wide in a 180-wide entry starts at 180 - 16 - 60 = 104,
        // leaving the inset on the right.
        paintLine(p, QPointF(rtl ? box.width() - inset - l.width : inset, (box.height() - l.lineBox) / 2), line,
                  base, l);
    };
    look.entryWidth = [style, inset](const QString &label, const QFont &base) {
        // Must use the same style and inset as the painter. A label of 100.3 with inset 16 asks
        // for 101 + 32 = 133.
        return std::ceil(measureLine({LineSpan{label, style, {}}}, base).width) + 2 * inset;
    };
    QList<LarkMenuEntry> entries;
    for (const QString &label : std::as_const(config.labels))
        entries << LarkMenuEntry{label};
    QCoro::Task<int> showing = showLarkMenu(anchor, entries, look, anchorRect);
    co_return co_await std::move(showing);
}

QCoro::Task<int> showMenu(QWidget *anchor, QRect anchorRect, QStringList labels)
{
    return showPopupList(anchor, anchorRect, PopupListConfig{.labels = std::move(labels)});
}

MenuButton::MenuButton(MenuButtonConfig config, QWidget *parent) : Tappable(parent), m_config(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::ButtonMenu);
    // The button shows only a glyph, so the tooltip text also serves as its spoken name.
    setAccessibleName(m_config.tooltip);
    Tooltip::attach(this, m_config.tooltip);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QWidget *MenuButton::menu() const
{
    // The host reports its current popup without saying who opened it; the flag rules out one that
    // this button did not open.
    if (!m_open)
        return nullptr;
    OverlayHost *host = OverlayHost::of(this);
    return host ? host->currentPopup() : nullptr;
}

QSize MenuButton::sizeHint() const
{
    const int s = int(std::ceil(m_config.size));
    return QSize(s, s);
}

void MenuButton::activate()
{
    fireAndForget(open(), QStringLiteral("menu"));
}

QCoro::Task<> MenuButton::open()
{
    // The button may be destroyed while its menu is open, so no member is touched after the wait
    // until this pointer has been checked.
    QPointer<MenuButton> self(this);
    m_open = true;
    // No temporaries in the awaited expression: this compiler destroys them twice.
    const QStringList entries = m_config.entries;
    QCoro::Task<int> showing = showMenu(this, rect(), entries);
    const int chosen = co_await std::move(showing);
    if (!self)
        co_return;
    m_open = false;
    if (chosen >= 0 && m_config.onSelected) {
        // Runs a copy, because the handler may destroy the button and its config with it.
        const auto onSelected = m_config.onSelected;
        onSelected(chosen);
    }
}

void MenuButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmberTideColors c = et(this);
    if (isHovered() || isPressed()) {
        QColor tint = c.ink;
        tint.setAlphaF(isPressed() ? 0.1 : 0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(QRectF(rect()));
    }
    MaterialIcons::paint(p, QRectF(rect()), m_config.icon, 24, c.inkSubtle);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, QRectF(rect()), width() / 2.0, c.primary);
}

}  // namespace EmberTide
