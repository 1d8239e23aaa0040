#include "presentation/samples/debt_wise/loan_scope.h"

#include "presentation/samples/debt_wise/loan_controller.h"
#include "toolkit/scope.h"

namespace {

// One widget's subscription to one controller; found again by its target.
class Subscription : public QObject {
public:
    Subscription(QWidget *widget, LoanController *controller, std::function<void()> onChange)
        : QObject(widget), m_controller(controller)
    {
        connect(controller, &LoanController::changed, this, [widget, cb = std::move(onChange)] {
            if (cb)
                cb();
            else
                widget->update();
        });
    }
    LoanController *controller() const { return m_controller; }

private:
    QPointer<LoanController> m_controller;
};

}  // namespace

void LoanScope::attach(QWidget *root, LoanController *controller, std::function<void()> onExit)
{
    Scope<Value>::attach(root, Value{controller, std::move(onExit)});
}

LoanController *LoanScope::of(QWidget *widget, std::function<void()> onChange)
{
    LoanController *c = read(widget);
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

LoanController *LoanScope::read(const QWidget *widget)
{
    LoanController *c = find(widget);
    Q_ASSERT_X(c, "LoanScope", "the view is not inside the loan sample");
    return c;
}

LoanController *LoanScope::find(const QWidget *widget)
{
    const Value *v = Scope<Value>::find(widget);
    return v ? v->controller.data() : nullptr;
}

std::function<void()> LoanScope::exitOf(const QWidget *widget)
{
    const Value *v = Scope<Value>::find(widget);
    return v ? v->onExit : std::function<void()>{};
}
