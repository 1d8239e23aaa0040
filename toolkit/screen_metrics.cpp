/*
 * Finds the metrics a widget lays out against and keeps those of followed widgets current. A
 * lookup takes the nearest attached value, or else the topmost ancestor's size. A follower
 * attaches a value computed from the parent's metrics and the widget's own size, and computes it
 * again on a resize, a show or a metrics change.
 */
#include "toolkit/screen_metrics.h"

#include "toolkit/scope.h"

#include <QEvent>

namespace {

// A 200x100 child in an 800x600 window gets 800x600; a null widget gets an invalid size.
ScreenMetrics windowDefault(const QWidget *widget)
{
    ScreenMetrics m;
    const QWidget *top = widget;
    while (QWidget *p = ScopeTree::parentOf(top))
        top = p;
    m.size = top ? QSizeF(top->size()) : QSizeF();
    return m;
}

class MetricsFollower : public QObject {
public:
    MetricsFollower(QWidget *w, ScreenMetrics::Adjust adjust) : QObject(w), m_widget(w), m_adjust(std::move(adjust))
    {
        w->installEventFilter(this);
        refresh();
    }

    void refresh()
    {
        // Our own attach also reaches this widget; only changes above us need a refresh.
        if (m_refreshing)
            return;
        m_refreshing = true;
        QWidget *parent = ScopeTree::parentOf(m_widget);
        // Read from the parent, because a lookup at the widget itself would find the value
        // attached last time: an adjust that takes 10 off would take off 10 more at each refresh.
        ScreenMetrics inherited = parent ? ScreenMetrics::of(parent) : windowDefault(m_widget);
        ScreenMetrics next;
        if (m_adjust) {
            next = m_adjust(inherited, QSizeF(m_widget->size()));
        } else {
            next = inherited;
            next.size = QSizeF(m_widget->size());
        }
        Scope<ScreenMetrics>::attach(m_widget, next);
        m_refreshing = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Resizes of a hidden widget arrive only when it shows.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            refresh();
        else if (event->type() == ScopeChangeEvent::eventType()
                 && static_cast<ScopeChangeEvent *>(event)->is<ScreenMetrics>())
            refresh();
        return false;
    }

private:
    QWidget *m_widget;
    ScreenMetrics::Adjust m_adjust;
    bool m_refreshing = false;
};

}  // namespace

ScreenMetrics ScreenMetrics::of(const QWidget *widget)
{
    if (const ScreenMetrics *m = Scope<ScreenMetrics>::find(widget))
        return *m;
    return windowDefault(widget);
}

void ScreenMetrics::attach(QWidget *widget, ScreenMetrics metrics)
{
    Scope<ScreenMetrics>::attach(widget, metrics);
}

void ScreenMetrics::follow(QWidget *widget, Adjust adjust)
{
    // The widget owns the follower as its QObject child.
    new MetricsFollower(widget, std::move(adjust));
}
