#pragma once
// Hands the loan sample's controller and its exit action down the sample's views.

#include <QPointer>
#include <functional>

class LoanController;
class QWidget;

class LoanScope {
public:
    // Does not take ownership of the controller; onExit may be empty (no "Thoát" actions then).
    static void attach(QWidget *root, LoanController *controller, std::function<void()> onExit = {});

    // The controller, with the caller subscribed: onChange runs after every notification (a repaint when
    // empty); asking again does not subscribe twice. Must be called inside the sample.
    static LoanController *of(QWidget *widget, std::function<void()> onChange = {});
    // The controller without subscribing. Must be called inside the sample.
    static LoanController *read(const QWidget *widget);
    // Null outside the sample, never asserts: for views that build once they reach it.
    static LoanController *find(const QWidget *widget);
    // The exit action; empty without a scope or an action.
    static std::function<void()> exitOf(const QWidget *widget);

    struct Value {
        QPointer<LoanController> controller;
        std::function<void()> onExit;
    };
};
