#include "toolkit/view.h"

#include "toolkit/scope.h"

void View::scopeChanged(std::type_index)
{
    update();
}

bool View::event(QEvent *event)
{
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
