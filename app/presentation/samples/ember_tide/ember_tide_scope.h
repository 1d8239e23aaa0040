#pragma once
// Hands the tracker's controller and the app's exit action down the tracker's views.

#include <QPointer>
#include <functional>

class EmberTideController;
class QWidget;

class EmberTideScope {
public:
    // Does not take ownership of the controller; onExit may be empty (no close buttons then).
    static void attach(QWidget *root, EmberTideController *notifier, std::function<void()> onExit = {});

    // The controller; the caller repaints after every change (or runs onChange instead), subscribed
    // once however often it asks. Null outside a tracker.
    static EmberTideController *of(QWidget *widget, std::function<void()> onChange = {});
    // The controller without subscribing (event handlers, initial values). Null outside a tracker.
    static EmberTideController *read(const QWidget *widget);
    // The app's exit action, or empty without a scope or action.
    static std::function<void()> exitOf(const QWidget *widget);

    struct Value {
        QPointer<EmberTideController> notifier;
        std::function<void()> onExit;
    };
};
