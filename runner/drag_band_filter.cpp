#include "runner/drag_band_filter.h"

#include "engine/view_controller.h"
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
    if (m_armed && type == QEvent::MouseMove)
        return onMove(static_cast<QMouseEvent *>(event));
    if (m_armed && type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A press that never became a drag: the app saw neither end of it.
        m_armed = false;
        return true;
    }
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
    return onPress(widget, mouse, type);
}

bool DragBandFilter::onPress(QWidget *widget, QMouseEvent *mouse, QEvent::Type type)
{
    // Qt reports the second press of a double click as its own event type (sometimes after a
    // press with the same timestamp): count it as one press, deciding as that press did.
    if (type == QEvent::MouseButtonDblClick && m_havePress && mouse->timestamp() == m_lastPressTime)
        return m_lastSwallowed;

    const int clicks = clickCountFor(mouse->timestamp(), mouse->globalPosition());
    m_lastSwallowed = false;
    m_armed = false;

    MainWindow *window = m_window.data();
    if (!window)
        return false;
    if (widget->window() != window)
        return false;
    // The runner's own controls (the window buttons) are never part of the app's drag area, even
    // while a report that the pointer left it is still on its way.
    engine::ViewController *view = window->viewController();
    if (view && widget != view && !view->isAncestorOf(widget))
        return false;
    if (!window->overDragArea())
        return false;
    const double yFromTop = mouse->scenePosition().y();
    // Same comparison as measuring from the bottom against height - band: the band's edge belongs to it.
    if (yFromTop > kBandHeight)
        return false;

    if (clicks == 2) {
        window->titleBarDoubleClick();
    } else {
        m_armed = true;
        m_armedGlobal = mouse->globalPosition();
        m_armedInWindow = mouse->scenePosition();
    }
    m_lastSwallowed = true;
    return true;
}

bool DragBandFilter::onMove(QMouseEvent *mouse)
{
    MainWindow *window = m_window.data();
    if (!window || !(mouse->buttons() & Qt::LeftButton)) {
        m_armed = false;
        return false;
    }
    if ((mouse->globalPosition() - m_armedGlobal).manhattanLength() < QApplication::startDragDistance())
        return true;
    m_armed = false;
    WindowActions *actions = window->actions();
    if (actions->isZoomed(window)) {
        const qreal fraction = window->width() > 0 ? m_armedInWindow.x() / window->width() : 0.5;
        actions->restoreUnder(window, mouse->globalPosition(), fraction, m_armedInWindow.y());
    }
    actions->startDrag(window);
    return true;
}
