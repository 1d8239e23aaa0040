#pragma once
// The loan a user describes in the loan sample: amount, rate, term, method, grace, fee, asset and start.

#include "loan_method.h"

#include <QDateTime>
#include <QString>
#include <optional>

class LoanInput {
public:
    // The fields copyWith can replace; start is not among them.
    struct Changes {
        std::optional<double> amount = std::nullopt;
        std::optional<double> ratePct = std::nullopt;
        std::optional<int> years = std::nullopt;
        std::optional<LoanMethod> method = std::nullopt;
        std::optional<int> graceMonths = std::nullopt;
        std::optional<double> feePct = std::nullopt;
        std::optional<double> assetPrice = std::nullopt;
    };

    // The default loan: 500,000,000 ₫ at 9.5 % a year over 20 years, annuity, no grace, fee or asset, started now.
    LoanInput() = default;
    LoanInput(double amount, double ratePct, int years, LoanMethod method = LoanMethod::annuity, int graceMonths = 0,
              double feePct = 0, double assetPrice = 0, std::optional<QDateTime> start = std::nullopt);

    double amount() const { return m_amount; }         // principal, VND
    double ratePct() const { return m_ratePct; }       // nominal yearly rate, 9.5 means 9.5 %
    int years() const { return m_years; }              // term
    LoanMethod method() const { return m_method; }
    int graceMonths() const { return m_graceMonths; }  // first months pay interest only; never negative
    double feePct() const { return m_feePct; }         // one-off fee and insurance, percent of amount
    double assetPrice() const { return m_assetPrice; } // house or car bought with the loan; 0 means none
    // Disbursement date; none means the moment a schedule is computed.
    const std::optional<QDateTime> &start() const { return m_start; }

    // A new input with the given fields replaced; start is carried over unchanged.
    LoanInput copyWith(const Changes &changes) const;
    LoanInput copyWith() const { return *this; }

    // "500 tr · 9,5%/năm · 20 năm · trả góp đều".
    QString summary() const;

    // The one-off fee and insurance in VND: amount × feePct / 100.
    double fee() const { return m_amount * m_feePct / 100; }

    // amount / assetPrice when there is an asset price.
    std::optional<double> loanToValue() const;

    // What the calculator accepts for computing: amount > 0, 0 ≤ ratePct ≤ 50, 1 ≤ years ≤ 35; NaN fails.
    bool isValid() const;

    bool operator==(const LoanInput &other) const = default;

private:
    double m_amount = 500'000'000;
    double m_ratePct = 9.5;
    int m_years = 20;
    LoanMethod m_method = LoanMethod::annuity;
    int m_graceMonths = 0;
    double m_feePct = 0;
    double m_assetPrice = 0;
    std::optional<QDateTime> m_start;
};
