/*
 * Stores a surface and its corner radius in a scope on that surface, and turns the nearest one
 * into a clip path for a widget.
 */
#include "core/design/surface_clip.h"

#include "toolkit/scope.h"

void SurfaceClip::attach(QWidget *surface, qreal radius)
{
    Scope<SurfaceClip>::attach(surface, SurfaceClip{surface, radius});
}

QPainterPath SurfaceClip::pathFor(const QWidget *widget)
{
    QPainterPath path;
    const SurfaceClip *clip = Scope<SurfaceClip>::find(widget);
    // The QPointer is null once the surface is gone, and mapFrom below accepts only an ancestor of
    // the widget.
    if (!clip || !clip->surface || (clip->surface != widget && !clip->surface->isAncestorOf(widget))) {
        path.addRect(widget->rect());
        return path;
    }
    // A row 10 right and 50 down inside the surface sees the surface's corner at (-10, -50).
    const QPoint origin = clip->surface == widget ? QPoint() : widget->mapFrom(clip->surface, QPoint(0, 0));
    path.addRoundedRect(QRectF(clip->surface->rect()).translated(origin), clip->radius, clip->radius);
    return path;
}
