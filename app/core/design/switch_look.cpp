/*
 * Paints a switch from back to front: track, off outline, hover circle, thumb shadow, thumb and
 * focus ring. The track keeps its fixed size, centred in the widget, and position drives the
 * colours and the thumb's place, so an animation only needs repeated calls.
 */
#include "core/design/switch_look.h"

#include "core/design/keyboard_focus.h"
#include "toolkit/box_shadow.h"
#include "toolkit/tween.h"

#include <QPainter>
#include <QPainterPath>

void SwitchLook::paint(QPainter &p, const QSize &widgetSize, double position, bool hovered, bool pressed,
                       bool withFocusRing, bool enabled, bool rtl) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (!enabled)
        p.setOpacity(0.38);
    const QSize s = size();
    const QRectF track(QPointF((widgetSize.width() - s.width()) / 2.0, (widgetSize.height() - s.height()) / 2.0), s);
    const qreal r = track.height() / 2;
    // Only the thumb's travel is mirrored; colours and size follow the plain position, so on looks
    // on in both directions.
    const double t = rtl ? 1.0 - position : position;

    p.setPen(Qt::NoPen);
    p.setBrush(lerpColor(trackOff, trackOn, position));
    p.drawRoundedRect(track, r, r);
    if (outlineOff.alpha() > 0 && position < 1.0) {
        // The outline fades as the switch turns on: at position 0.25 it keeps 75% of its alpha.
        QColor o = outlineOff;
        o.setAlphaF(o.alphaF() * (1.0 - position));
        const qreal w = shape == Shape::material ? 2 : 1;
        p.setPen(QPen(o, w));
        p.setBrush(Qt::NoBrush);
        // Pulled in by half the pen so the stroke stays inside the track: a 2 wide pen moves it in
        // by 1 and takes the radius from 16 to 15.
        p.drawRoundedRect(track.adjusted(w / 2, w / 2, -w / 2, -w / 2), r - w / 2, r - w / 2);
        p.setPen(Qt::NoPen);
    }

    qreal thumb = 27;
    if (shape == Shape::material)
        thumb = pressed ? 28 : 16 + 8 * position;
    // Distance from the track's end to the thumb's centre. Material uses the full 24 thumb
    // whatever its present size, (32 - 24) / 2 + 12 = 16, so growing or pressing does not shift
    // the centre; it travels from 16 to 36. Cupertino gets 2 + 13.5 = 15.5.
    const qreal inset = shape == Shape::material ? (track.height() - 24) / 2 + 12 : 2 + thumb / 2;
    const qreal cx = track.left() + inset + (track.width() - 2 * inset) * t;
    const QPointF centre(cx, track.center().y());

    if ((hovered || pressed) && overlay.alpha() > 0 && shape == Shape::material) {
        p.setBrush(overlay);
        // Radius 20 reaches 4 beyond the 32 high track.
        p.drawEllipse(centre, 20, 20);
    }
    const QRectF thumbRect(centre.x() - thumb / 2, centre.y() - thumb / 2, thumb, thumb);
    if (shape == Shape::cupertino)
        paintBoxShadows(p, thumbRect, thumb / 2,
                        {BoxShadow{QColor(0, 0, 0, 0x26), {0, 3}, 8, 0}, BoxShadow{QColor(0, 0, 0, 0x0F), {0, 3}, 1, 0}});
    p.setBrush(lerpColor(thumbOff, thumbOn, position));
    p.drawEllipse(thumbRect);
    if (withFocusRing)
        KeyboardFocus::paintRing(p, track.adjusted(-3, -3, 3, 3), r + 3, focusRing);
    p.restore();
}
