/*
 * Turns mouse, key and focus events into hover and press state, and into activate calls that all
 * go through fire. The left button and Space press first and fire on release, while Enter fires at
 * once. m_mouseDown records that the button is held and m_pressed what is shown, so the two differ
 * while the pointer is dragged outside.
 */
#include "core/design/tappable.h"

#include "core/design/keyboard_focus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

Tappable::Tappable(QWidget *parent) : View(parent), m_focus(new KeyboardFocus(this))
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

bool Tappable::showsFocusRing() const
{
    return m_tappable && hasFocus() && m_focus->isVisible();
}

void Tappable::setTappable(bool tappable)
{
    if (tappable == m_tappable)
        return;
    m_tappable = tappable;
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    if (tappable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // Drops a press in progress, so the release that follows does not fire.
    if (!tappable) {
        m_mouseDown = false;
        setPressed(false);
    }
    update();
}

void Tappable::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    View::enterEvent(event);
}

void Tappable::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    View::leaveEvent(event);
}

void Tappable::mousePressEvent(QMouseEvent *event)
{
    if (!m_tappable || event->button() != Qt::LeftButton) {
        View::mousePressEvent(event);
        return;
    }
    m_mouseDown = true;
    setPressed(true);
    event->accept();
}

void Tappable::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging out lifts the pressed look and dragging back restores it, without ending the press.
    if (m_mouseDown)
        setPressed(rect().contains(event->position().toPoint()));
    View::mouseMoveEvent(event);
}

void Tappable::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_mouseDown || event->button() != Qt::LeftButton) {
        View::mouseReleaseEvent(event);
        return;
    }
    m_mouseDown = false;
    const bool inside = rect().contains(event->position().toPoint());
    setPressed(false);
    event->accept();
    // Must stay last: activate may delete the control, so no member can be touched after it.
    if (inside && m_tappable)
        fire();
}

void Tappable::keyPressEvent(QKeyEvent *event)
{
    if (!m_tappable) {
        View::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        // A held key repeats; only its first press counts, here and for Enter below.
        if (!event->isAutoRepeat())
            setPressed(true);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            fire();
        event->accept();
        return;
    default:
        View::keyPressEvent(event);
    }
}

void Tappable::keyReleaseEvent(QKeyEvent *event)
{
    if (m_tappable && event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        event->accept();
        // If focus was lost while Space was held, the press is already cleared and its release
        // does nothing.
        if (m_pressed) {
            setPressed(false);
            fire();
        }
        return;
    }
    View::keyReleaseEvent(event);
}

void Tappable::focusOutEvent(QFocusEvent *event)
{
    // The release of Space would go to another widget, so losing focus cancels that press. A mouse
    // press is kept, since Qt still sends the release to the widget where it began.
    if (!m_mouseDown)
        setPressed(false);
    View::focusOutEvent(event);
}

void Tappable::changeEvent(QEvent *event)
{
    // A disabled widget receives no mouse or key release, so without this reset it would stay
    // pressed.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        m_mouseDown = false;
        m_hovered = false;
        setPressed(false);
    }
    View::changeEvent(event);
}

void Tappable::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    update();
}

void Tappable::fire()
{
    if (!isEnabled() || !m_tappable)
        return;
    activate();
}
