/*
 * Stateless loan formulas in plain doubles, with years turned into monthly periods and percent
 * rates into monthly fractions.
 */
#include "presentation/samples/debt_wise/loan_tools.h"

#include <cmath>

namespace LoanTools {

double affordBudget(double income, double debts, double ratio)
{
    const double budget = income * ratio - debts;
    return budget > 0 ? budget : 0;
}

double affordAmount(double budget, int years, double ratePct)
{
    const int n = years * 12;
    if (n <= 0)
        return 0;
    const double r = ratePct / 100 / 12;
    // The annuity formula divides by the rate, so a zero rate takes the plain sum: 10 years of 5
    // million give 600 million.
    const double amount = r == 0 ? n * budget : (1 - std::pow(1 + r, -n)) * budget / r;
    return std::floor(amount / 1'000'000) * 1'000'000;
}

double flatToReducing(int years, double flatPct)
{
    // A NaN is not "not above 0": it goes on into the search, which keeps the lower bound.
    if (flatPct <= 0 || years * 12 <= 0)
        return 0;
    const int n = years * 12;
    // The flat loan's monthly payment per unit borrowed. One year at 12 percent flat gives 1/12 +
    // 0.01, about 0.0933; halving the range 80 times finds the annuity with that payment, about
    // 21.5 percent a year.
    const double target = 1.0 / n + flatPct / 100 / 12;
    double lo = 1e-9;
    double hi = 1;
    for (int i = 0; i < 80; ++i) {
        const double mid = (lo + hi) / 2;
        const double pay = mid / (1 - std::pow(1 + mid, -n));
        if (!(pay < target))
            hi = mid;
        else
            lo = mid;
    }
    return lo * 12 * 100;
}

double effectiveRate(double nominalPct)
{
    return (std::pow(1 + nominalPct / 100 / 12, 12) - 1) * 100;
}

} // namespace LoanTools
