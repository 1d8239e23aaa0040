/*
 * Stores a widget's holders as one scope value and finds a holder by walking up, trying a widget's
 * whole list before its parent's.
 */
#include "toolkit/state_provider.h"

#include "toolkit/scope.h"

#include <QList>
#include <QPointer>

namespace {
// The holders provided on one widget, newest first.
struct ProvidedHolders {
    QList<QPointer<QObject>> holders;
};
}  // namespace

void StateProvider::provide(QWidget *widget, QObject *holder)
{
    ProvidedHolders list;
    // The lookup in of() climbs to ancestors, so without this check their holders would be copied
    // here and count as nearer.
    if (ScopeTree::holds(widget, Scope<ProvidedHolders>::key()))
        list = Scope<ProvidedHolders>::of(widget);
    list.holders.prepend(holder);
    Scope<ProvidedHolders>::attach(widget, list);
}

QObject *StateProvider::find(const QWidget *widget, const QMetaObject *type)
{
    for (const QWidget *w = widget; w; w = ScopeTree::parentOf(w)) {
        if (!ScopeTree::holds(w, Scope<ProvidedHolders>::key()))
            continue;
        for (const QPointer<QObject> &h : Scope<ProvidedHolders>::find(w)->holders) {
            // A destroyed holder reads as null and is passed over.
            if (h && h->metaObject()->inherits(type))
                return h.data();
        }
    }
    return nullptr;
}
