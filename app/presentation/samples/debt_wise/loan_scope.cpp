/*
 * Finds the sample's controller for a widget; of adds a subscription to what read returns, and
 * read asserts that one was found.
 */
#include "presentation/samples/debt_wise/loan_scope.h"

#include "presentation/samples/debt_wise/loan_controller.h"

LoanController *LoanScope::of(QWidget *widget, std::function<void()> onChange)
{
    return subscribe(widget, read(widget), std::move(onChange));
}

LoanController *LoanScope::read(const QWidget *widget)
{
    LoanController *c = find(widget);
    Q_ASSERT_X(c, "LoanScope", "the view is not inside the loan sample");
    return c;
}
