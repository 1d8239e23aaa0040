#pragma once
// A loan's month-by-month repayment schedule and the totals derived from it.

#include "loan_input.h"
#include "loan_period.h"
#include "loan_year.h"

#include <QDate>
#include <QList>
#include <memory>
#include <optional>

// Immutable; copies are cheap and share the schedule and the totals computed on first use.
// Amounts are unrounded doubles; rounding happens only when they are formatted.
class LoanResult {
public:
    // The only way a schedule is made. Accepts any input (a term below one year gives a single month);
    // the work and memory grow with years, so callers compute only inputs that pass LoanInput::isValid.
    static LoanResult of(const LoanInput &input);

    const LoanInput &input() const { return d->input; }
    // In month order; never empty.
    const QList<LoanPeriod> &periods() const { return d->periods; }

    // Sum of every month's interest; computed once.
    double totalInterest() const;
    // Principal and interest per loan year (a last, partial year has fewer months); computed once.
    const QList<LoanYear> &years() const;

    // First payment after the grace period (the first payment when there is none).
    double monthly() const;
    // The interest-only payment of the grace months; none without grace.
    std::optional<double> gracePayment() const;
    // Interest, principal and the one-off fee.
    double totalPaid() const;
    // Due date of the last month.
    QDate endDate() const;

private:
    struct Data {
        LoanInput input;
        QList<LoanPeriod> periods;
        mutable std::optional<double> totalInterest;
        mutable std::optional<QList<LoanYear>> years;
    };

    explicit LoanResult(std::shared_ptr<const Data> data) : d(std::move(data)) {}

    std::shared_ptr<const Data> d;
};
