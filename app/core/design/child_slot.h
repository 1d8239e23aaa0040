#pragma once
// Owner-side bookkeeping for the views a control's config hands it: adopts the new ones and deletes the
// ones left out.

#include <QList>
#include <QWidget>

namespace ChildSlot {

// Reparents every view of next into parent (in a layout when one is given) and deletes the views of
// previous that next no longer holds.
void replace(QWidget *parent, const QList<QWidget *> &previous, const QList<QWidget *> &next);

}  // namespace ChildSlot
