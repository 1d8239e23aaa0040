#pragma once
// What the runner does to its window; an interface so tests can record actions the offscreen platform can't perform.

class QWidget;

class WindowActions {
public:
    virtual ~WindowActions() = default;
    virtual void startDrag(QWidget *window) = 0;
    virtual void minimize(QWidget *window) = 0;
    virtual void zoom(QWidget *window) = 0;
};

// Moves, minimises and maximises through the window system.
class SystemWindowActions : public WindowActions {
public:
    void startDrag(QWidget *window) override;
    void minimize(QWidget *window) override;
    void zoom(QWidget *window) override;
};
