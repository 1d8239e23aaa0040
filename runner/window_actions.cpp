#include "runner/window_actions.h"

#include <QWidget>
#include <QWindow>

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
