#include "core/design/child_slot.h"

void ChildSlot::replace(QWidget *parent, const QList<QWidget *> &previous, const QList<QWidget *> &next)
{
    for (QWidget *w : previous) {
        if (w && !next.contains(w)) {
            w->hide();
            w->deleteLater();
        }
    }
    for (QWidget *w : next) {
        if (w && w->parentWidget() != parent)
            w->setParent(parent);
        if (w)
            w->show();
    }
}
