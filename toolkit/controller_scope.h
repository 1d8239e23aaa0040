#pragma once
// A controller handed down a subtree through Scope, with the readers that follow it subscribed once each.

#include "toolkit/scope.h"

#include <QPointer>
#include <QString>
#include <functional>

// The untyped part: the subscription objects a widget owns, one per controller it follows.
class ControllerSubscriptions {
public:
    // The widget's subscription to the source, or null.
    static QObject *find(const QWidget *widget, const QObject *source);
    // A new subscription owned by the widget; connections made on it end with either side.
    static QObject *add(QWidget *widget, QObject *source, const QString &name);
};

// Controller: a QObject with a changed() signal. Each controller type has a scope of its own.
template <typename Controller>
class ControllerScope {
public:
    struct Value {
        Controller *controller = nullptr;
        QPointer<QObject> alive;  // null once the controller is gone; lets readers forward-declare it
        std::function<void()> onExit;  // the app's exit action; may be empty
    };

    // Does not take ownership of the controller.
    static void attach(QWidget *root, Controller *controller, std::function<void()> onExit = {})
    {
        Scope<Value>::attach(root, Value{controller, controller, std::move(onExit)});
    }

    // The controller, with the caller subscribed; null outside the scope.
    static Controller *of(QWidget *widget, std::function<void()> onChange = {})
    {
        return subscribe(widget, find(widget), std::move(onChange));
    }

    // The controller without subscribing; null outside the scope.
    static Controller *find(const QWidget *widget)
    {
        const Value *v = Scope<Value>::find(widget);
        return v && v->alive ? v->controller : nullptr;
    }

    // The exit action; empty without a scope or an action.
    static std::function<void()> exitOf(const QWidget *widget)
    {
        const Value *v = Scope<Value>::find(widget);
        return v ? v->onExit : std::function<void()>{};
    }

    // Runs onChange after every change of the controller (a repaint of the widget when empty). A widget
    // already following this controller keeps its first subscription. Returns the controller.
    static Controller *subscribe(QWidget *widget, Controller *controller, std::function<void()> onChange,
                                 const QString &name = {})
    {
        if (!controller || ControllerSubscriptions::find(widget, controller))
            return controller;
        QObject *subscription = ControllerSubscriptions::add(widget, controller, name);
        QObject::connect(controller, &Controller::changed, subscription, [widget, cb = std::move(onChange)] {
            if (cb)
                cb();
            else
                widget->update();
        });
        return controller;
    }
};
