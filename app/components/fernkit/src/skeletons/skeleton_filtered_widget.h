#pragma once
// A rounded shimmering placeholder that takes its size from a child it never shows.

#include "toolkit/view.h"

#include <QPointer>

class AnimationController;

class SkeletonFilteredWidget : public View {
    Q_OBJECT
public:
    explicit SkeletonFilteredWidget(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    AnimationController *controller() const { return m_controller; }
    // The gradient's start on the horizontal axis, -1 being the left edge and 1 the right: -3 to 10.
    double gradientPosition() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void firstShown() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_child;
    AnimationController *m_controller = nullptr;
};
