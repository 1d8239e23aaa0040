/*
 * Blends from m_from to m_to as an animation value runs up to 1, attaching the mixed theme to the
 * root widget at each change of the value.
 */
#include "core/design/animated_theme.h"

#include "toolkit/animation_controller.h"
#include "toolkit/scope.h"

#include <QWidget>

AnimatedTheme::AnimatedTheme(QWidget *root, ThemeData initial)
    : QObject(root), m_root(root), m_from(initial), m_to(std::move(initial)),
      m_controller(new AnimationController(kDuration, this))
{
    m_controller->setValue(1.0);
    connect(m_controller, &AnimationController::valueChanged, this, [this] { apply(); });
    apply();
}

void AnimatedTheme::setTheme(const ThemeData &theme)
{
    if (theme == m_to)
        return;
    // This must be read before m_to changes: a switch in the middle of a blend then starts from
    // the mixed theme on show, without a jump.
    m_from = current();
    m_to = theme;
    m_controller->forward(0.0);
    apply();
}

void AnimatedTheme::jumpTo(const ThemeData &theme)
{
    m_controller->setValue(1.0);
    m_from = theme;
    m_to = theme;
    apply();
}

ThemeData AnimatedTheme::current() const
{
    const double t = m_controller->value();
    // At the end the target itself is returned, free of any rounding in the blend.
    if (t >= 1.0)
        return m_to;
    return m_from.lerp(m_to, t);
}

bool AnimatedTheme::isAnimating() const
{
    return m_controller->isAnimating();
}

void AnimatedTheme::apply()
{
    if (m_root)
        Scope<ThemeData>::attach(m_root, current());
}
