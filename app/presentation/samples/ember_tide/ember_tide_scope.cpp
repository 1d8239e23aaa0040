#include "ember_tide_scope.h"

#include "ember_tide_controller.h"

#include "toolkit/scope.h"

namespace {

// Ties one widget's subscription to one controller; found again by its name and target.
class Subscription : public QObject {
public:
    Subscription(QWidget *widget, EmberTideController *controller, std::function<void()> onChange)
        : QObject(widget), m_controller(controller)
    {
        setObjectName(QStringLiteral("emberTideSubscription"));
        connect(controller, &EmberTideController::changed, this, [widget, cb = std::move(onChange)] {
            if (cb)
                cb();
            else
                widget->update();
        });
    }
    EmberTideController *controller() const { return m_controller; }

private:
    QPointer<EmberTideController> m_controller;
};

}  // namespace

void EmberTideScope::attach(QWidget *root, EmberTideController *notifier, std::function<void()> onExit)
{
    Scope<Value>::attach(root, Value{notifier, std::move(onExit)});
}

EmberTideController *EmberTideScope::of(QWidget *widget, std::function<void()> onChange)
{
    EmberTideController *c = read(widget);
    if (!c)
        return nullptr;
    for (QObject *child : widget->children()) {
        auto *s = dynamic_cast<Subscription *>(child);
        if (s && s->controller() == c)
            return c;
    }
    new Subscription(widget, c, std::move(onChange));
    return c;
}

EmberTideController *EmberTideScope::read(const QWidget *widget)
{
    const Value *v = Scope<Value>::find(widget);
    Q_ASSERT_X(v && v->notifier, "EmberTideScope", "the view is not inside an Ember Tide tracker");
    return v ? v->notifier.data() : nullptr;
}

std::function<void()> EmberTideScope::exitOf(const QWidget *widget)
{
    const Value *v = Scope<Value>::find(widget);
    return v ? v->onExit : std::function<void()>{};
}
