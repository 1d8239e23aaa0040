#pragma once
// Base of the design system's pressable controls: hover, press, and activation by click, Space or Enter.

#include "toolkit/view.h"

class KeyboardFocus;

class Tappable : public View {
    Q_OBJECT
public:
    explicit Tappable(QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }
    // Focused from the keyboard (a click does not show the ring).
    bool showsFocusRing() const;
    bool isTappable() const { return m_tappable; }

protected:
    // A click released inside, Space released or Enter pressed. May delete the control.
    virtual void activate() = 0;
    // Off: presses are ignored and the control leaves the tab chain.
    void setTappable(bool tappable);

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setPressed(bool pressed);
    void fire();

    KeyboardFocus *m_focus;
    bool m_tappable = true;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_mouseDown = false;
};
