#pragma once
// Watches every left press the application receives and turns presses in the window's top band
// into window drags and title-bar double-click actions while the app reports a drag area.
//
// As desktop header bars do, a press in the band only arms a drag: the window moves once the
// pointer has travelled the drag distance, so a double press still reaches the double-click action
// (a move started at once would take the second press away), and a maximised window comes back to
// its own size under the pointer before it moves.

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>

class MainWindow;
class QMouseEvent;
class QWidget;

class DragBandFilter : public QObject {
    Q_OBJECT
public:
    static constexpr double kBandHeight = 52.0;

    explicit DragBandFilter(MainWindow *window, QObject *parent = nullptr);

    // A press was taken for the window and the pointer has not moved far enough yet.
    bool isArmed() const { return m_armed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int clickCountFor(ulong timestamp, QPointF globalPos);
    bool onPress(QWidget *widget, QMouseEvent *mouse, QEvent::Type type);
    bool onMove(QMouseEvent *mouse);

    QPointer<MainWindow> m_window;
    ulong m_lastPressTime = 0;
    QPointF m_lastPressPos;
    int m_clickCount = 0;
    bool m_lastSwallowed = false;
    bool m_havePress = false;
    const QEvent *m_lastEvent = nullptr;
    int m_lastType = 0;
    ulong m_lastEventTime = 0;
    // The armed drag: where the press was, on the screen and in the window.
    bool m_armed = false;
    QPointF m_armedGlobal;
    QPointF m_armedInWindow;
};
