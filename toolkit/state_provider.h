#pragma once
// Hands state holders (QObjects) down a widget subtree; readers find the nearest one of their type.

#include <QObject>
#include <QWidget>

class StateProvider {
public:
    // Does not take ownership: parent the holder to the widget to tie their lifetimes.
    static void provide(QWidget *widget, QObject *holder);

    // The nearest provided holder of type H at or above the widget, or null.
    template <typename H>
    static H *of(const QWidget *widget)
    {
        return qobject_cast<H *>(find(widget, &H::staticMetaObject));
    }

    static QObject *find(const QWidget *widget, const QMetaObject *type);
};
