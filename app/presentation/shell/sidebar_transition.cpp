/*
 * Animates the width of a box that clips a full-width sidebar. A change of flag or width, an
 * animation step and a resize all end in apply(), which derives the box width, the sidebar's
 * position and its visibility from the current progress.
 */
#include "presentation/shell/sidebar_transition.h"

#include "toolkit/animation_controller.h"

#include <cmath>

SidebarTransition::SidebarTransition(bool open, qreal sidebarWidth, QWidget *sidebar, QWidget *parent)
    : QWidget(parent), m_open(open), m_width(sidebarWidth), m_sidebar(sidebar),
      m_controller(new AnimationController(std::chrono::milliseconds(kDurationMs), this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_controller->setCurve(Curves::easeOutCubic);
    m_controller->setValue(open ? 1.0 : 0.0);
    m_sidebar->setParent(this);
    m_sidebar->setEnabled(open);
    connect(m_controller, &AnimationController::valueChanged, this, [this] { apply(); });
    apply();
}

double SidebarTransition::progress() const
{
    return m_controller->curvedValue();
}

void SidebarTransition::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    // Disabling hands focus on to the next widget outside, and keeps the closed sidebar out of reach.
    m_sidebar->setEnabled(open);
    if (open)
        m_controller->forward();
    else
        m_controller->reverse();
    apply();
}

void SidebarTransition::setSidebarWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width))
        return;
    m_width = width;
    apply();
}

QSize SidebarTransition::sizeHint() const
{
    return QSize(int(std::lround(m_width * progress())), 0);
}

void SidebarTransition::apply()
{
    const int shown = int(std::lround(m_width * progress()));
    // A new width can bring a resize event and so a nested apply(); that call computes the same
    // width, so it ends there.
    setFixedWidth(shown);
    const int full = int(std::lround(m_width));
    // Pinned to the edge that faces the content, so the sidebar slides in from the window edge.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // With a width of 280 at progress 0.25, shown is 70 and the sidebar starts at 70 - 280 = -210,
    // leaving its right 70 pixels visible; in a right-to-left layout it starts at 0 and its left
    // 70 show.
    m_sidebar->setGeometry(rtl ? 0 : shown - full, 0, full, height());
    m_sidebar->setVisible(shown > 0);
}

void SidebarTransition::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    apply();
}
