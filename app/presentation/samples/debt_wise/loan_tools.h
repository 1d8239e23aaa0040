#pragma once
// The arithmetic of the loan sample's quick tools: how much an income can borrow, and rate conversions.

namespace LoanTools {

// The monthly amount left for a new loan: income × ratio − debts, never below 0.
double affordBudget(double income, double debts, double ratio);
// The present value of years × 12 level payments of budget at the yearly rate, down to a whole million.
double affordAmount(double budget, int years, double ratePct);
// The nominal yearly rate (percent) of the annuity that costs as much as a flat rate over the years.
double flatToReducing(int years, double flatPct);
// The yearly rate (percent) a nominal rate compounds to monthly.
double effectiveRate(double nominalPct);

} // namespace LoanTools
