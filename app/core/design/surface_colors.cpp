/*
 * Feeds the fill and border from one source callback into two animated values that repaint the
 * owner. An event filter on the owner re-reads the source on show and on scope changes: the first
 * show, moves and anything before the first show jump, the rest animate.
 */
#include "core/design/surface_colors.h"

#include "toolkit/scope.h"

#include <QEvent>
#include <QWidget>

SurfaceColors::SurfaceColors(QWidget *owner, Source source)
    : QObject(owner), m_owner(owner), m_source(std::move(source)),
      m_fill(owner, kDuration, Curves::linear, [owner] { owner->update(); }),
      m_border(owner, kDuration, Curves::linear, [owner] { owner->update(); })
{
    owner->installEventFilter(this);
    refresh(true);
}

void SurfaceColors::refresh(bool jump)
{
    const auto [fill, border] = m_source();
    if (jump) {
        m_fill.jumpTo(fill);
        m_border.jumpTo(border);
    } else {
        m_fill.setTarget(fill);
        m_border.setTarget(border);
    }
    m_owner->update();
}

bool SurfaceColors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_owner)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // m_shown is still false on the first show, so that one jumps; later shows animate from
        // the colours held while hidden.
        refresh(!m_shown);
        m_shown = true;
        break;
    default:
        // Moved to a new place: its colours there at once, as when first shown.
        if (event->type() == ScopeChangeEvent::eventType())
            refresh(!m_shown || static_cast<ScopeChangeEvent *>(event)->moved());
        break;
    }
    // False lets the owner handle the event as well.
    return false;
}
