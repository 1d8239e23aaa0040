#pragma once
// Measures paths by length: splits them into contours and cuts stretches out of them (drawn-in lines).

#include <QList>
#include <QPainterPath>

// The contours (subpaths) of a path, each starting with its own move.
QList<QPainterPath> pathContours(const QPainterPath &path);
// The stretch of one contour from length `from` to length `to`, starting with a move.
QPainterPath extractPath(const QPainterPath &contour, qreal from, qreal to);
// For every contour in order, its stretch from the start to t times its length (t = 0 empty, 1 whole).
QPainterPath trimPath(const QPainterPath &path, qreal t);
