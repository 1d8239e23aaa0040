#pragma once
// Hands the loan sample's controller and its exit action down the sample's views.

#include "toolkit/controller_scope.h"

#include <functional>

class LoanController;
class QWidget;

// attach(root, controller, onExit): does not take ownership; onExit may be empty (no "Thoát" actions then).
// find(widget): null outside the sample, never asserts: for views that build once they reach it.
// exitOf(widget): the exit action; empty without a scope or an action.
class LoanScope : public ControllerScope<LoanController> {
public:
    // The controller, with the caller subscribed: onChange runs after every notification (a repaint when
    // empty); asking again does not subscribe twice. Must be called inside the sample.
    static LoanController *of(QWidget *widget, std::function<void()> onChange = {});
    // The controller without subscribing. Must be called inside the sample.
    static LoanController *read(const QWidget *widget);
};
