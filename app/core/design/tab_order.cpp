#include "core/design/tab_order.h"

#include <QWidget>

void TabOrder::putLast(QWidget *container, const QList<QWidget *> &widgets)
{
    if (!container || widgets.isEmpty())
        return;
    const auto isMoved = [&widgets](const QWidget *w) {
        for (const QWidget *m : widgets)
            if (m && (w == m || m->isAncestorOf(w)))
                return true;
        return false;
    };
    QWidget *last = nullptr;
    // The chain is a ring through the whole window; the guard only bounds a broken one.
    QWidget *w = container;
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == container)
            break;
        if (container->isAncestorOf(w) && !isMoved(w))
            last = w;
    }
    QWidget *previous = last;
    for (QWidget *m : widgets) {
        if (!m)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, m);
        previous = m;
    }
}

void TabOrder::follow(QWidget *anchor, QWidget *block)
{
    if (!anchor || !block || anchor->focusPolicy() == Qt::NoFocus)
        return;
    QList<QWidget *> stops;
    QWidget *w = anchor;
    // The chain is a ring through the whole window; the guard only bounds a broken one.
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == anchor)
            break;
        if (block->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            stops << w;
    }
    QWidget *previous = anchor;
    for (QWidget *stop : std::as_const(stops)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}
