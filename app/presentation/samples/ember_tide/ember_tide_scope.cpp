#include "ember_tide_scope.h"

#include "ember_tide_controller.h"

EmberTideController *EmberTideScope::of(QWidget *widget, std::function<void()> onChange)
{
    // Named so that tests can tell which views follow the controller.
    return subscribe(widget, read(widget), std::move(onChange), QStringLiteral("emberTideSubscription"));
}

EmberTideController *EmberTideScope::read(const QWidget *widget)
{
    EmberTideController *c = find(widget);
    Q_ASSERT_X(c, "EmberTideScope", "the view is not inside an Ember Tide tracker");
    return c;
}
