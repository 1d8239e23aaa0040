#pragma once
// A value that animates from what it shows to each new target (an implicit animation).

#include "toolkit/animation_controller.h"
#include "toolkit/tween.h"

#include <functional>
#include <optional>

template <typename T>
class AnimatedValue {
public:
    // The controller is a child of owner; onChange runs on every shown value (repaint there).
    AnimatedValue(QObject *owner, AnimationController::Duration duration, Curve curve = Curves::linear,
                  std::function<void()> onChange = {})
        : m_controller(new AnimationController(duration, owner)), m_curve(std::move(curve))
    {
        if (onChange)
            QObject::connect(m_controller, &AnimationController::valueChanged, owner,
                             [cb = std::move(onChange)](double) { cb(); });
    }

    // The first target shows at once; later ones animate from the value shown now.
    // An equal target changes nothing.
    void setTarget(const T &target)
    {
        if (!m_tween) {
            m_tween = Tween<T>{target, target};
            return;
        }
        if (target == m_tween->end)
            return;
        m_tween = Tween<T>{value(), target};
        m_controller->forward(0.0);
    }
    // Shows target at once, cutting off any run.
    void jumpTo(const T &target)
    {
        m_controller->stop();
        m_tween = Tween<T>{target, target};
    }

    T value() const { return m_tween ? m_tween->at(m_curve.transform(m_controller->value())) : T{}; }
    T target() const { return m_tween ? m_tween->end : T{}; }
    bool isAnimating() const { return m_controller->isAnimating(); }
    AnimationController *controller() const { return m_controller; }

private:
    AnimationController *m_controller;
    Curve m_curve;
    std::optional<Tween<T>> m_tween;
};
