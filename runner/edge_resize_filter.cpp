/*
 * Starts a system resize when a left press lands near the window's border, and shows the matching
 * cursor while the pointer hovers there. Both paths ask edgesAt, so they agree on the grip area.
 * Hover is read from the window alone, but a press counts on any widget in it, which takes a
 * filter installed on the application.
 */
#include "runner/edge_resize_filter.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

EdgeResizeFilter::EdgeResizeFilter(QWidget *window, QObject *parent) : QObject(parent), m_window(window)
{
    window->setAttribute(Qt::WA_Hover);
}

Qt::Edges EdgeResizeFilter::edgesAt(QPointF pos, QSize size)
{
    // At 1280 wide, x below 5 is the left edge and x from 1275 the right; a corner sets two flags.
    Qt::Edges edges;
    if (pos.x() < kGrip)
        edges |= Qt::LeftEdge;
    if (pos.x() >= size.width() - kGrip)
        edges |= Qt::RightEdge;
    if (pos.y() < kGrip)
        edges |= Qt::TopEdge;
    if (pos.y() >= size.height() - kGrip)
        edges |= Qt::BottomEdge;
    return edges;
}

static Qt::CursorShape cursorFor(Qt::Edges edges)
{
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

bool EdgeResizeFilter::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *window = m_window.data();
    if (!window || window->isMaximized() || window->isFullScreen())
        return false;
    if (event->type() == QEvent::HoverMove && watched == window) {
        const auto *hover = static_cast<QHoverEvent *>(event);
        const Qt::Edges edges = edgesAt(hover->position(), window->size());
        if (edges) {
            window->setCursor(cursorFor(edges));
            m_cursorSet = true;
        } else if (m_cursorSet) {
            window->unsetCursor();
            m_cursorSet = false;
        }
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || static_cast<QWidget *>(watched)->window() != window)
        return false;
    // The scene position is relative to the window, so a press on a child widget is measured
    // against the same edges.
    const Qt::Edges edges = edgesAt(mouse->scenePosition(), window->size());
    if (!edges || !window->windowHandle())
        return false;
    // When the platform refuses the resize this is false, and the press goes on to the widget.
    return window->windowHandle()->startSystemResize(edges);
}
