#pragma once
// The rounded shape of a surface, which rows inside it clip their own painting to (smooth corners
// for hover tints and splashes, where a widget mask would be jagged).

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

struct SurfaceClip {
    QPointer<QWidget> surface;
    qreal radius = 0;

    bool operator==(const SurfaceClip &) const = default;

    // Makes the surface's rounded rectangle the clip of every row below it.
    static void attach(QWidget *surface, qreal radius);
    // The nearest surface's shape in the widget's coordinates; the widget's own rect when none.
    static QPainterPath pathFor(const QWidget *widget);
};
