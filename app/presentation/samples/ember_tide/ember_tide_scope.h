#pragma once
// Hands the tracker's controller and the app's exit action down the tracker's views.

#include "toolkit/controller_scope.h"

#include <functional>

class EmberTideController;
class QWidget;

// attach(root, controller, onExit): does not take ownership; onExit may be empty (no close buttons then).
// exitOf(widget): the app's exit action, or empty without a scope or action.
class EmberTideScope : public ControllerScope<EmberTideController> {
public:
    // The controller; the caller repaints after every change (or runs onChange instead), subscribed
    // once however often it asks. Null outside a tracker.
    static EmberTideController *of(QWidget *widget, std::function<void()> onChange = {});
    // The controller without subscribing (event handlers, initial values). Null outside a tracker.
    static EmberTideController *read(const QWidget *widget);
};
