#include "toolkit/view.h"

#include "toolkit/scope.h"

#include <QResizeEvent>

void View::scopeChanged(std::type_index)
{
    update();
}

bool View::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange) {
        // The language switched between right-to-left and left-to-right while the view lives: views
        // that place their children by hand do so in resizeEvent, so it runs again for the new
        // direction, and everything painted with a direction repaints.
        const bool handled = QWidget::event(event);
        QResizeEvent same(size(), size());
        resizeEvent(&same);
        updateGeometry();
        update();
        return handled;
    }
    if (event->type() == QEvent::Show && !m_shown) {
        const bool handled = QWidget::event(event);
        m_shown = true;
        firstShown();
        return handled;
    }
    if (event->type() == ScopeChangeEvent::eventType()) {
        scopeChanged(static_cast<ScopeChangeEvent *>(event)->scope());
        return true;
    }
    return QWidget::event(event);
}
