#include "toolkit/frame_callbacks.h"

#include <QEvent>
#include <QTimer>

namespace {
class PaintWatcher : public QObject {
public:
    PaintWatcher(QWidget *w, std::function<void()> cb) : QObject(w), m_widget(w), m_callback(std::move(cb))
    {
        w->installEventFilter(this);
        w->update();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_fired) {
            m_fired = true;
            m_widget->removeEventFilter(this);
            // The paint is still to run when the filter sees it; call back in the next turn.
            QTimer::singleShot(0, m_widget, [cb = std::move(m_callback)] { cb(); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_widget;
    std::function<void()> m_callback;
    bool m_fired = false;
};
}  // namespace

void afterNextPaint(QWidget *widget, std::function<void()> callback)
{
    new PaintWatcher(widget, std::move(callback));
}
