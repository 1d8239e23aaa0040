#include "core/design/child_slot.h"

#include "toolkit/focus_handover.h"

#include <algorithm>

namespace {

bool takesFocus(const QWidget *w) { return w->focusPolicy() != Qt::NoFocus; }

bool hasFocusable(const QWidget *view)
{
    if (takesFocus(view))
        return true;
    for (const QWidget *c : view->findChildren<QWidget *>())
        if (takesFocus(c))
            return true;
    return false;
}

// The view and the descendants that follow it in the focus chain, as one block.
QList<QWidget *> chainBlock(QWidget *view)
{
    QList<QWidget *> block{view};
    for (QWidget *w = view->nextInFocusChain(); w && w != view && view->isAncestorOf(w); w = w->nextInFocusChain())
        block.append(w);
    return block;
}

// The last control before the container in the focus chain that Tab order can be set from.
QWidget *focusableBefore(QWidget *container)
{
    for (QWidget *w = container->previousInFocusChain(); w && w != container; w = w->previousInFocusChain()) {
        if (!container->isAncestorOf(w) && takesFocus(w))
            return w;
    }
    return nullptr;
}

// Qt puts a view that joins a window at the window's end of the focus chain: right while a page is
// built in order, far from its place when a shown or covered page rebuilds. Views that replace others
// take their place in Tab order instead, between the views around them.
void placeInTabOrder(QWidget *parent, const QList<QWidget *> &next, const QList<QWidget *> &adopted)
{
    QWidget *anchor = takesFocus(parent) ? parent : focusableBefore(parent);
    for (QWidget *view : next) {
        if (!view)
            continue;
        const bool moving = adopted.contains(view);
        for (QWidget *w : chainBlock(view)) {
            if (!takesFocus(w))
                continue;
            if (moving && anchor)
                QWidget::setTabOrder(anchor, w);
            anchor = w;
        }
    }
}

// The view of next that takes over from the one at `index` of the old list: the one at the same
// place, else the nearest that Tab stops at.
QWidget *successor(const QList<QWidget *> &next, qsizetype index)
{
    if (next.isEmpty())
        return nullptr;
    const qsizetype at = std::min(index, next.size() - 1);
    for (qsizetype d = 0; d < next.size(); ++d) {
        for (const qsizetype i : {at + d, at - d}) {
            if (i >= 0 && i < next.size() && next[i] && FocusHandover::firstStop(next[i]))
                return next[i];
        }
    }
    return nullptr;
}

}  // namespace

void ChildSlot::replace(QWidget *parent, const QList<QWidget *> &previous, const QList<QWidget *> &next)
{
    // A first build keeps Qt's order; only views that replace others are looked through for stops.
    const bool replacing = std::any_of(previous.begin(), previous.end(),
                                       [&next](QWidget *w) { return w && !next.contains(w); });
    QList<QWidget *> adopted;
    for (QWidget *w : next) {
        if (w && w->parentWidget() != parent) {
            w->setParent(parent);
            if (replacing && hasFocusable(w))
                adopted.append(w);
        }
        if (w)
            w->show();
    }
    if (!adopted.isEmpty())
        placeInTabOrder(parent, next, adopted);
    for (qsizetype i = 0; i < previous.size(); ++i) {
        QWidget *w = previous[i];
        if (!w || next.contains(w))
            continue;
        // Before it hides: the user stays where they were instead of landing on the window's next control.
        if (FocusHandover::holds(w)) {
            if (QWidget *to = successor(next, i))
                FocusHandover::pass(w, to);
        }
        w->hide();
        w->deleteLater();
    }
}
