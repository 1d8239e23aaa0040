#pragma once
// Marks a strip of the view as the window's title bar: while the pointer is over it the runner drags.

#include <QWidget>

class WindowDragArea : public QWidget {
    Q_OBJECT
public:
    // Fills the space it is given and shows the child (may be null) at the left, vertically centred.
    explicit WindowDragArea(QWidget *child = nullptr, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }

private:
    QWidget *m_child = nullptr;
};
