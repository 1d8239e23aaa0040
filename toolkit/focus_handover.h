#pragma once
// A view that takes another's place takes over the focus the old one held: keyboard focus now, and
// the place a covered page gives focus back to when it comes back. Left alone, Qt moves focus from a
// hidden view to the next control of the window, far from where the user was.

class QWidget;

namespace FocusHandover {

// The first control at or inside the view that Tab stops at, in focus-chain order; null for none.
// Views inside a covered (hidden) page count as shown when they would show with it.
QWidget *firstStop(QWidget *view);
// Whether keyboard focus, or a navigator's saved place to give focus back to, lies at or inside the view.
bool holds(const QWidget *view);
// Hands what `from` holds to the first stop of `to` (or `to` itself when it has none); nothing else.
void pass(QWidget *from, QWidget *to);

}  // namespace FocusHandover
