#pragma once
// A modal bottom sheet in the theme's sheet look on the nearest navigator: as tall as its content, at
// most a fraction of the navigator's height (then it scrolls), kept above the bottom safe inset.

#include <QVariant>
#include <qcoro/qcorotask.h>

class QWidget;

// Takes ownership of content (deleted at once when the context has no navigator). Completes with
// the result the sheet was popped with, empty when it was dismissed.
QCoro::Task<QVariant> showLarkSheet(const QWidget *context, QWidget *content, double maxHeightFraction = 1.0);
