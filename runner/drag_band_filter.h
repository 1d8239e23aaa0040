#pragma once
// Watches every left press the application receives and turns presses in the window's top band
// into window drags and title-bar double-click actions while the app reports a drag area.

#include <QObject>
#include <QPointF>
#include <QEvent>
#include <QPointer>

class MainWindow;

class DragBandFilter : public QObject {
    Q_OBJECT
public:
    static constexpr double kBandHeight = 52.0;

    explicit DragBandFilter(MainWindow *window, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int clickCountFor(ulong timestamp, QPointF globalPos);

    QPointer<MainWindow> m_window;
    ulong m_lastPressTime = 0;
    QPointF m_lastPressPos;
    int m_clickCount = 0;
    bool m_lastSwallowed = false;
    bool m_havePress = false;
    const QEvent *m_lastEvent = nullptr;
    int m_lastType = 0;
    ulong m_lastEventTime = 0;
};
