#pragma once
// Three pulsing rings that grow and fade behind a call button, looping while shown.

#include "toolkit/view.h"

#include <QColor>
#include <array>

class AnimationController;

class CallingEffectWidget : public View {
    Q_OBJECT
public:
    explicit CallingEffectWidget(qreal size = 180, QWidget *parent = nullptr);

    qreal boxSize() const { return m_size; }
    // The linear progress t of the current cycle, 0 before the first show.
    double animationValue() const;
    AnimationController *controller() const { return m_controller; }

    struct Ring {
        qreal diameter;
        QColor color;
    };
    // Outer, middle and inner ring at t, bottom first.
    static std::array<Ring, 3> ringsAt(qreal size, double t);

    QSize sizeHint() const override;

protected:
    void firstShown() override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_size;
    AnimationController *m_controller = nullptr;
};
