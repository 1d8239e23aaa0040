/*
 * Carries out window actions on a widget through Qt, with the maximised state standing for zoomed
 * throughout.
 */
#include "runner/window_actions.h"

#include <QWidget>
#include <QWindow>

bool WindowActions::isZoomed(const QWidget *window) const
{
    return window->isMaximized();
}

void WindowActions::restoreUnder(QWidget *window, QPointF pointer, qreal fractionOfWidth, qreal fromTop)
{
    // An invalid rectangle means no stored size, so the current width serves instead. With
    // fraction 0.25 and width 800, the left edge lands 200 left of the pointer.
    const QRect normal = window->normalGeometry();
    window->showNormal();
    const int width = normal.isValid() ? normal.width() : window->width();
    window->move(int(pointer.x() - fractionOfWidth * width), int(pointer.y() - fromTop));
}

void SystemWindowActions::startDrag(QWidget *window)
{
    if (QWindow *handle = window->windowHandle())
        handle->startSystemMove();
}

void SystemWindowActions::minimize(QWidget *window) { window->showMinimized(); }

void SystemWindowActions::zoom(QWidget *window)
{
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}
