#pragma once
// Slides the sidebar in and out from the window's left edge: the box animates its width while the
// sidebar keeps its full width, right-aligned and clipped, so its content never reflows.

#include <QWidget>

class AnimationController;

class SidebarTransition : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 200;

    // Takes ownership of the sidebar.
    SidebarTransition(bool open, qreal sidebarWidth, QWidget *sidebar, QWidget *parent = nullptr);

    // Animates to the new flag; while closed the sidebar cannot take focus.
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    void setSidebarWidth(qreal width);
    qreal sidebarWidth() const { return m_width; }
    // The eased progress, 0 closed to 1 open.
    double progress() const;
    QWidget *sidebar() const { return m_sidebar; }
    AnimationController *controller() const { return m_controller; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply();

    bool m_open;
    qreal m_width;
    QWidget *m_sidebar;
    AnimationController *m_controller;
};
