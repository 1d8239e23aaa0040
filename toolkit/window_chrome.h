#pragma once
// Tells the runner over "larkspan/window" whether the pointer is over one of the app's drag areas.

#include <QWidget>

class WindowChrome {
public:
    // Sends "setDragArea" with the flag; the reply and any failure are ignored.
    static void setDragArea(bool over);
    // Sends true when the pointer enters the widget and false when it leaves (also when the widget
    // hides or goes away while the pointer is over it, so the runner is never left dragging).
    static void trackDragArea(QWidget *area);
};
