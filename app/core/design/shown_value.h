#pragma once
// A value a view animates towards each new target while it is shown: the controller is made when the
// view is first shown, and a change made before that, or while it is hidden, shows at once.

#include "toolkit/animated_value.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <memory>

template <typename T>
class ShownValue : public QObject {
public:
    ShownValue(QWidget *owner, AnimationController::Duration duration, Curve curve, std::function<void()> onChange)
        : QObject(owner), m_owner(owner), m_duration(duration), m_curve(std::move(curve)),
          m_onChange(std::move(onChange))
    {
        owner->installEventFilter(this);
    }

    void setTarget(const T &target)
    {
        m_target = target;
        if (m_value && m_owner->isVisible())
            m_value->setTarget(target);
        else if (m_value)
            m_value->jumpTo(target);
    }
    void jumpTo(const T &target)
    {
        m_target = target;
        if (m_value)
            m_value->jumpTo(target);
    }

    T value() const { return m_value ? m_value->value() : m_target; }
    T target() const { return m_target; }
    bool isAnimating() const { return m_value && m_value->isAnimating(); }
    // None until the view is first shown.
    AnimationController *controller() const { return m_value ? m_value->controller() : nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_owner) {
            if (event->type() == QEvent::Show && !m_value) {
                m_value = std::make_unique<AnimatedValue<T>>(m_owner, m_duration, m_curve, m_onChange);
                m_value->setTarget(m_target);
            } else if (event->type() == QEvent::Hide && m_value) {
                m_value->jumpTo(m_target);
            }
        }
        return false;
    }

private:
    QWidget *m_owner;
    AnimationController::Duration m_duration;
    Curve m_curve;
    std::function<void()> m_onChange;
    T m_target{};
    std::unique_ptr<AnimatedValue<T>> m_value;
};
