#pragma once
// Keeps navigation bars after the page above them in Tab order, however much of the page was built
// after the bar (Qt appends every new widget to the end of its window's focus chain).

#include <QList>

class QWidget;

namespace TabOrder {

// Puts the widgets, in their order, right after the last other widget of the container in the focus chain.
void putLast(QWidget *container, const QList<QWidget *> &widgets);

// Puts the Tab stops inside block, in their present order, right after anchor: for a part of a page
// built after what came later in the window.
void follow(QWidget *anchor, QWidget *block);

}  // namespace TabOrder
