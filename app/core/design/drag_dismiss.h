#pragma once
// A drag of a scrolling list (its scroll bar) takes the focus from a text field of its window, as a
// drag dismisses the on-screen keyboard elsewhere; wheel scrolling leaves the focus where it is.

class QAbstractScrollArea;

namespace DragDismiss {

void install(QAbstractScrollArea *list);

}  // namespace DragDismiss
