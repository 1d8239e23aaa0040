/*
 * Computes a loan's repayment schedule and answers questions about it. LoanResult::of fills one
 * shared block with a row per month, and the other methods read that block. Yearly sums and total
 * interest are worked out on first request and kept there, so copies of a result share them. The
 * schedule has at least one month, which is why its first and last rows are read without a check.
 */
#include "loan_result.h"

#include <algorithm>
#include <climits>
#include <cmath>

LoanResult LoanResult::of(const LoanInput &input)
{
    // Widened to 64 bits before the multiplication so that a huge term is capped instead of
    // overflowing; 0 years gives 1 month.
    const qint64 months = std::clamp<qint64>(qint64(input.years()) * 12, 1, INT_MAX);
    const int n = int(months);
    const int grace = std::clamp(input.graceMonths(), 0, n - 1); // the last month always repays principal
    const double rate = input.ratePct() / 100 / 12;
    const double amount = input.amount();
    const int repaying = n - grace;

    // The annuity formula would be 0/0 at a zero rate, hence the plain split. For 12,000,000 at
    // 12% a year over 12 months, rate is 0.01 and level about 1,066,185.
    const double level = rate == 0 ? amount / repaying : amount * rate / (1 - std::pow(1 + rate, -repaying));
    const double equalShare = amount / repaying;

    const QDate startDay = input.start() ? input.start()->toLocalTime().date() : QDate::currentDate();
    const int dueDay = std::min(startDay.day(), 28);
    const int startMonth = startDay.month() - 1;

    auto data = std::make_shared<Data>();
    data->input = input;
    data->periods.reserve(n);
    double balance = amount;
    for (int i = 1; i <= n; ++i) {
        const double interest = input.method() == LoanMethod::flat ? amount * rate : balance * rate;
        double principal = 0;
        if (i > grace)
            principal = input.method() == LoanMethod::annuity ? level - interest : equalShare;
        // The last month clears the balance, and no month repays more than is owed.
        if (i == n || principal > balance)
            principal = balance;
        balance -= principal;
        if (balance < 0)
            balance = 0;

        // Day capped at 28 so every month has it; the first payment falls one month after the start.
        const qint64 monthsFromYearStart = qint64(startMonth) + i;
        // Counting months from January of the start year carries into later years: a start on 31
        // December gives 11 + 1 = 12 for the first payment, so 28 January of the next year.
        const QDate due(startDay.year() + int(monthsFromYearStart / 12), int(monthsFromYearStart % 12) + 1, dueDay);
        data->periods.append(LoanPeriod{i, due, principal, interest, balance});
    }
    return LoanResult(std::move(data));
}

double LoanResult::totalInterest() const
{
    if (!d->totalInterest) {
        double sum = 0;
        for (const LoanPeriod &period : d->periods)
            sum += period.interest;
        d->totalInterest = sum;
    }
    return *d->totalInterest;
}

const QList<LoanYear> &LoanResult::years() const
{
    if (!d->years) {
        const qsizetype n = d->periods.size();
        QList<LoanYear> years;
        years.reserve((n + 11) / 12);
        for (qsizetype first = 0; first < n; first += 12) {
            LoanYear year{int(first / 12) + 1, 0, 0};
            for (qsizetype i = first; i < std::min(first + 12, n); ++i) {
                year.principal += d->periods.at(i).principal;
                year.interest += d->periods.at(i).interest;
            }
            years.append(year);
        }
        d->years = std::move(years);
    }
    return *d->years;
}

double LoanResult::monthly() const
{
    // Month grace + 1 sits at index grace, as the list counts from 0.
    const qsizetype position = std::min<qsizetype>(d->input.graceMonths(), d->periods.size() - 1);
    return d->periods.at(position).payment();
}

std::optional<double> LoanResult::gracePayment() const
{
    if (d->input.graceMonths() < 1)
        return std::nullopt;
    return d->periods.constFirst().payment();
}

double LoanResult::totalPaid() const
{
    const double amount = d->input.amount();
    // The amount stands for all principal, since the last month clears the balance.
    return (totalInterest() + amount) + amount * d->input.feePct() / 100;
}

QDate LoanResult::endDate() const
{
    return d->periods.constLast().dueDate;
}
