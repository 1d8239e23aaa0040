#pragma once
// Shows one route inside a Navigator: its barrier, its laid-out page and its transition frames.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class AnimationController;
class Navigator;
class Route;

class RouteHost : public QWidget {
    Q_OBJECT
public:
    RouteHost(Route *route, QWidget *content, Navigator *navigator);

    void enter(bool animate);
    void exit();
    // Fully in: the page itself is showing (not a transition frame).
    bool isSettled() const { return m_settled; }
    bool isLeaving() const { return m_leaving; }
    QWidget *body() const { return m_body; }
    // Focus the page's focus proxy when it has one, else its first focusable child, else the host.
    void focusPage();
    // Moves into another navigator, filling it; the caller shows it as its stack wants.
    void moveTo(Navigator *navigator);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRect bodyRect() const;
    void layoutBody();
    void takeSnapshot();

    Route *m_route;
    Navigator *m_navigator;
    QPointer<QWidget> m_body;
    AnimationController *m_progress;
    QPixmap m_snapshot;
    bool m_settled = false;
    bool m_leaving = false;
};
