#pragma once
// Owner-side bookkeeping for the views a control's config hands it: adopts the new ones and deletes the
// ones left out.

#include <QList>
#include <QWidget>

namespace ChildSlot {

// Reparents every view of next into parent (in a layout when one is given) and deletes the views of
// previous that next no longer holds. New views come in Tab order where the list puts them, and a
// dropped view that held focus (or a covered page's place to come back to) hands it to the view at
// its place, or the nearest one that takes focus.
void replace(QWidget *parent, const QList<QWidget *> &previous, const QList<QWidget *> &next);

}  // namespace ChildSlot
