/*
 * Reports to the runner when the pointer moves on or off a drag area. A tracker, owned by the area
 * as its child, filters the area's events and sends a message only when the state changes, so a
 * Leave followed by a Hide sends false once.
 */
#include "toolkit/window_chrome.h"

#include "engine/engine.h"
#include "engine/method_channel.h"

#include <QEvent>

namespace {

class DragAreaTracker : public QObject {
public:
    explicit DragAreaTracker(QWidget *area) : QObject(area)
    {
        area->setAttribute(Qt::WA_Hover);
        area->installEventFilter(this);
    }
    // The area may be destroyed under the pointer without a Leave, so a pending true is ended
    // here.
    ~DragAreaTracker() override
    {
        if (m_over)
            WindowChrome::setDragArea(false);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Enter:
            report(true);
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            report(false);
            break;
        default:
            break;
        }
        // The tracker only listens; the area still gets every event.
        return false;
    }

private:
    void report(bool over)
    {
        if (over == m_over)
            return;
        m_over = over;
        WindowChrome::setDragArea(over);
    }

    bool m_over = false;
};

}  // namespace

void WindowChrome::setDragArea(bool over)
{
    engine::BinaryMessenger *messenger = engine::Engine::instance()->messenger();
    if (!messenger)
        return;
    engine::MethodChannel channel(messenger, QStringLiteral("larkspan/window"));
    // Not awaited: the task finishes on its own and its reply is dropped.
    channel.invokeMethod(QStringLiteral("setDragArea"), QVariant(over));
}

void WindowChrome::trackDragArea(QWidget *area)
{
    new DragAreaTracker(area);
}
