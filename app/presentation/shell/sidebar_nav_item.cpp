#include "presentation/shell/sidebar_nav_item.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/material_icon.h"
#include "toolkit/tween.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

NavItem::NavItem(NavItemConfig config, QWidget *parent)
    : Tappable(parent), m_config(std::move(config)), m_background(this, std::chrono::milliseconds(200), Curves::linear,
                                                                  [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setConfig(m_config);
}

void NavItem::setConfig(NavItemConfig config)
{
    m_config = std::move(config);
    setAccessibleName(m_config.label);
    AccessibleControl::setSelected(this, m_config.selected);
    m_background.setTarget(backgroundTarget());
    update();
}

QColor NavItem::backgroundTarget() const
{
    // Transparent ink, so the fade runs in the row's own colour rather than through black.
    QColor ink = lark(this).ink;
    if (!m_config.selected)
        ink.setAlpha(0);
    return ink;
}

double NavItem::selectedShare() const
{
    // The label, icon and count blend along with the fill: never ink on a dark fill or white on a light one.
    const qreal full = lark(this).ink.alphaF();
    if (full <= 0)
        return m_config.selected ? 1.0 : 0.0;
    return std::clamp(m_background.value().alphaF() / full, 0.0, 1.0);
}

QColor NavItem::labelColor() const
{
    const LarkColors c = lark(this);
    return lerpColor(c.ink, c.onInk, selectedShare());
}

void NavItem::activate()
{
    const std::function<void()> onTap = m_config.onTap;
    if (onTap)
        onTap();
}

void NavItem::paintEvent(QPaintEvent *)
{
    const LarkColors c = lark(this);
    // A theme change jumps rather than fades.
    if (backgroundTarget() != m_background.target())
        m_background.jumpTo(backgroundTarget());

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    p.setClipPath(shape);
    p.fillPath(shape, m_background.value());
    if (isPressed() || (isHovered() && !m_config.selected)) {
        QColor wash = m_config.selected ? c.onInk : c.ink;
        wash.setAlphaF(isPressed() ? 0.10 : 0.05);
        p.fillPath(shape, wash);
    }

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const bool sel = m_config.selected;
    const double t = selectedShare();
    QColor selectedCount = c.onInk;
    selectedCount.setAlphaF(0.7);
    const QColor iconColor = lerpColor(c.inkMuted, c.onInk, t);
    const QColor labelColor = this->labelColor();
    const QColor countColor = lerpColor(c.inkSubtle, selectedCount, t);

    qreal start = 12;
    qreal end = width() - 12;
    auto place = [&](qreal w) {
        // Lays items out from the leading edge, mirrored in right-to-left text.
        QRectF r(rtl ? width() - start - w : start, 0, w, height());
        start += w;
        return r;
    };
    MaterialIcons::paint(p, place(18), m_config.icon, 18, iconColor);
    start += 12;

    QFont countFont = font();
    countFont.setPixelSize(12);
    countFont.setWeight(QFont::DemiBold);
    qreal countWidth = 0;
    QString countText;
    if (m_config.count) {
        countText = QString::number(*m_config.count);
        countWidth = QFontMetricsF(countFont).horizontalAdvance(countText);
    }

    QFont labelFont = font();
    labelFont.setPixelSize(14);
    labelFont.setWeight(sel ? QFont::Bold : QFont::Medium);
    const qreal labelWidth = std::max<qreal>(0, end - start - countWidth);
    const QRectF labelRect = place(labelWidth);
    p.setFont(labelFont);
    p.setPen(labelColor);
    const QString shown = QFontMetricsF(labelFont).elidedText(m_config.label, Qt::ElideRight, labelWidth);
    p.drawText(labelRect, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);

    if (m_config.count) {
        p.setFont(countFont);
        p.setPen(countColor);
        p.drawText(place(countWidth), Qt::AlignVCenter | Qt::AlignRight, countText);
    }
    if (showsFocusRing()) {
        p.setClipping(false);
        // The selected row is filled with ink: its ring runs inside the fill in onInk, which stands
        // apart from it whatever the accent (a dark accent would vanish on the ink).
        if (sel)
            KeyboardFocus::paintRing(p, box.adjusted(3, 3, -3, -3), kRadius - 3, c.onInk);
        else
            KeyboardFocus::paintRing(p, box, kRadius, c.ink);
    }
}
