#pragma once
// How an on/off switch is drawn: the shared painter of LarkSwitch and both forms of StyledSwitch.

#include <QColor>
#include <QSize>

class QPainter;

struct SwitchLook {
    enum class Shape {
        material,  // 52 x 32 track, the thumb grows from 16 (off) to 24 (on)
        cupertino  // 51 x 31 track, a 27 thumb with a soft shadow
    };
    Shape shape = Shape::material;
    QColor trackOn, trackOff;
    QColor thumbOn, thumbOff;
    QColor outlineOff;  // the off track's edge (2 wide for material, 1 for cupertino); transparent for none
    QColor overlay;     // hover and press tint around the thumb
    QColor focusRing;

    QSize size() const { return shape == Shape::material ? QSize(52, 32) : QSize(51, 31); }
    // position runs from 0 (off) to 1 (on); rtl mirrors it.
    void paint(QPainter &painter, const QSize &widgetSize, double position, bool hovered, bool pressed,
               bool focusRing, bool enabled, bool rtl) const;
};
