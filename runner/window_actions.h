#pragma once
// What the runner does to its window; an interface so tests can record actions the offscreen platform can't perform.

#include <QPointF>

class QWidget;

class WindowActions {
public:
    virtual ~WindowActions() = default;
    virtual void startDrag(QWidget *window) = 0;
    virtual void minimize(QWidget *window) = 0;
    virtual void zoom(QWidget *window) = 0;
    // Maximised (zoomed), so a drag first brings the window back to its own size.
    virtual bool isZoomed(const QWidget *window) const;
    // Back to its own size, placed so that the pointer holds the window at the same point: the same
    // fraction of its width, the same distance from its top.
    virtual void restoreUnder(QWidget *window, QPointF pointer, qreal fractionOfWidth, qreal fromTop);
};

// Moves, minimises and maximises through the window system.
class SystemWindowActions : public WindowActions {
public:
    void startDrag(QWidget *window) override;
    void minimize(QWidget *window) override;
    void zoom(QWidget *window) override;
};
