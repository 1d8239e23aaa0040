#pragma once
// What one loan year repays, split into principal and interest.

struct LoanYear {
    int year = 0; // 1-based loan year, not a calendar year
    double principal = 0;
    double interest = 0;

    bool operator==(const LoanYear &other) const = default;
};
