#pragma once
// One month of a loan's repayment schedule.

#include <QDate>

struct LoanPeriod {
    int index = 0;      // 1-based month number
    QDate dueDate;      // a local calendar date; the payment is due from its midnight
    double principal = 0;
    double interest = 0;
    double balance = 0; // principal still owed after this month's payment

    double payment() const { return principal + interest; }

    bool operator==(const LoanPeriod &other) const = default;
};
