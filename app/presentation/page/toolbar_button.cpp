/*
 * Paints a themed button whose picture is either a child widget or a glyph drawn in paintEvent.
 * The callback decides whether the button is tappable, and theme colours are read at paint time,
 * except the icon colour, which is pushed out on scope changes.
 */
#include "presentation/page/toolbar_button.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "core/design/desktop_chrome.h"
#include "toolkit/material_icon.h"
#include "toolkit/tooltip.h"

#include <QPainter>
#include <QPainterPath>

ToolbarButton::ToolbarButton(const QString &tooltip, std::function<void()> onPressed, const QString &glyph,
                             QWidget *iconView, QWidget *parent)
    : Tappable(parent), m_onPressed(std::move(onPressed)), m_glyph(glyph)
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setFixedSize(kSize, kSize);
    setTooltip(tooltip);
    setTappable(bool(m_onPressed));
    updateIconColor();
    setIconView(iconView);
}

void ToolbarButton::setTooltip(const QString &tooltip)
{
    // The tooltip text is held only by Tooltip, where tooltip() reads it back; the accessible name
    // is kept equal to it.
    Tooltip::attach(this, tooltip);
    setAccessibleName(tooltip);
}

QString ToolbarButton::tooltip() const
{
    return Tooltip::textOf(this);
}

void ToolbarButton::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    // An empty callback makes the button untappable, which also stops the hover and pressed fill.
    setTappable(bool(m_onPressed));
}

void ToolbarButton::setGlyph(const QString &glyph)
{
    m_glyph = glyph;
    update();
}

void ToolbarButton::setIconView(QWidget *iconView)
{
    // Setting the same view again must stop here, or the view still in use would be scheduled for
    // deletion below.
    if (iconView == m_iconView)
        return;
    if (m_iconView)
        m_iconView->deleteLater();
    m_iconView = iconView;
    if (iconView) {
        iconView->setParent(this);
        // Presses and hover belong to the button, not to the icon drawn on it.
        iconView->setAttribute(Qt::WA_TransparentForMouseEvents);
        placeIconView();
        // Reparenting hides a widget, so it has to be shown again.
        iconView->show();
    }
    update();
}

void ToolbarButton::placeIconView()
{
    if (!m_iconView)
        return;
    // The hint is capped at the button's size: 40 x 20 becomes 32 x 20, then is centred. An
    // invalid hint, as from a plain widget without a layout, fills the button instead.
    QSize size = m_iconView->sizeHint().boundedTo(this->size());
    if (!size.isValid())
        size = this->size();
    QRect box(QPoint(), size);
    box.moveCenter(rect().center());
    m_iconView->setGeometry(box);
}

void ToolbarButton::updateIconColor()
{
    // Icons placed on the button (the sidebar glyph) take the muted ink from here.
    DesktopChrome::setIconColor(this, lark(this).inkMuted);
}

void ToolbarButton::activate()
{
    // Runs a copy, so a handler that calls setOnPressed or deletes the button does not destroy the
    // function while it is executing.
    const std::function<void()> onPressed = m_onPressed;
    if (onPressed)
        onPressed();
}

void ToolbarButton::resizeEvent(QResizeEvent *event)
{
    Tappable::resizeEvent(event);
    placeIconView();
}

void ToolbarButton::scopeChanged(std::type_index scope)
{
    updateIconColor();
    Tappable::scopeChanged(scope);
}

void ToolbarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const QRectF box = rect();
    if (isTappable() && (isPressed() || isHovered())) {
        p.setPen(Qt::NoPen);
        p.setBrush(isPressed() ? c.line : c.fill);
        p.drawRoundedRect(box, kRadius, kRadius);
    }
    if (!m_iconView && !m_glyph.isEmpty())
        MaterialIcons::paint(p, box, m_glyph, kGlyphSize, c.inkMuted);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, box, kRadius, c.ink);
}
