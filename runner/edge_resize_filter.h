#pragma once
// Lets the frameless window be resized from its edges, as a system frame would.

#include <QObject>
#include <QPointer>

class QWidget;

class EdgeResizeFilter : public QObject {
    Q_OBJECT
public:
    static constexpr int kGrip = 5;

    EdgeResizeFilter(QWidget *window, QObject *parent = nullptr);

    // The edges a point (in window coordinates) grabs; none inside the window.
    static Qt::Edges edgesAt(QPointF pos, QSize size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_cursorSet = false;
};
