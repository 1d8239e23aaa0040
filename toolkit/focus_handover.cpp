/*
 * Finds where focus should land in a new view and moves both the live keyboard focus and the
 * navigator's saved focus there.
 */
#include "toolkit/focus_handover.h"

#include "toolkit/navigator.h"

#include <QApplication>
#include <QWidget>

namespace {

bool handoverIsInside(const QWidget *w, const QWidget *ancestor)
{
    return w && ancestor && (w == ancestor || ancestor->isAncestorOf(w));
}

// Visibility is judged relative to the view, so a hidden ancestor above it does not rule a control
// out.
bool isStop(const QWidget *w, const QWidget *view)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !view->isHidden()
           && (w == view || w->isVisibleTo(view));
}

}  // namespace

QWidget *FocusHandover::firstStop(QWidget *view)
{
    if (!view)
        return nullptr;
    if (isStop(view, view))
        return view;
    // Widgets made after the view joined the chain sit at the window's end of it: go round the whole ring.
    QWidget *w = view;
    // Ends on returning to the view; the count only bounds the walk should the ring never lead
    // back.
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == view)
            break;
        if (view->isAncestorOf(w) && isStop(w, view))
            return w;
    }
    return nullptr;
}

bool FocusHandover::holds(const QWidget *view)
{
    return view && (handoverIsInside(QApplication::focusWidget(), view) || Navigator::holdsSavedFocus(view));
}

void FocusHandover::pass(QWidget *from, QWidget *to)
{
    if (!from || !to || from == to)
        return;
    QWidget *target = firstStop(to);
    if (!target)
        target = to;
    // Live focus moves only if it was inside the old view, so focus elsewhere is not stolen; the
    // saved place is handled separately.
    if (handoverIsInside(QApplication::focusWidget(), from))
        target->setFocus(Qt::OtherFocusReason);
    Navigator::moveSavedFocus(from, target);
}
