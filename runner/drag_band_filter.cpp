#include "runner/drag_band_filter.h"

#include "runner/main_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

DragBandFilter::DragBandFilter(MainWindow *window, QObject *parent) : QObject(parent), m_window(window) {}

int DragBandFilter::clickCountFor(ulong timestamp, QPointF globalPos)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const bool continues = m_havePress && timestamp >= m_lastPressTime
        && timestamp - m_lastPressTime <= ulong(interval)
        && (globalPos - m_lastPressPos).manhattanLength() <= distance;
    m_clickCount = continues ? m_clickCount + 1 : 1;
    m_lastPressTime = timestamp;
    m_lastPressPos = globalPos;
    m_havePress = true;
    return m_clickCount;
}

bool DragBandFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // An ignored press travels on to the parents; decide once, at its first receiver.
    if (event == m_lastEvent && type == m_lastType && mouse->timestamp() == m_lastEventTime)
        return false;
    m_lastEvent = event;
    m_lastType = type;
    m_lastEventTime = mouse->timestamp();

    // Qt reports the second press of a double click as its own event type (sometimes after a
    // press with the same timestamp): count it as one press, deciding as that press did.
    if (type == QEvent::MouseButtonDblClick && m_havePress && mouse->timestamp() == m_lastPressTime)
        return m_lastSwallowed;

    const int clicks = clickCountFor(mouse->timestamp(), mouse->globalPosition());
    m_lastSwallowed = false;

    MainWindow *window = m_window.data();
    if (!window)
        return false;
    if (widget->window() != window)
        return false;
    if (!window->overDragArea())
        return false;
    const double yFromTop = mouse->scenePosition().y();
    // Same comparison as measuring from the bottom against height - band: the band's edge belongs to it.
    if (yFromTop > kBandHeight)
        return false;

    if (clicks == 2)
        window->titleBarDoubleClick();
    else
        window->actions()->startDrag(window);
    m_lastSwallowed = true;
    return true;
}
