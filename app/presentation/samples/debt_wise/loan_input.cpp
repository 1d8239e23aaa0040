/*
 * Holds the loan value's construction, copying, summary and checks; the constructor stores nearly
 * everything as given, so an out-of-range amount, rate or term stays in the object until isValid
 * is asked.
 */
#include "loan_input.h"

#include "loan_format.h"

#include <algorithm>

LoanInput::LoanInput(double amount, double ratePct, int years, LoanMethod method, int graceMonths, double feePct,
                     double assetPrice, std::optional<QDateTime> start)
    : m_amount(amount)
    , m_ratePct(ratePct)
    , m_years(years)
    , m_method(method)
    , m_graceMonths(std::max(graceMonths, 0))
    , m_feePct(feePct)
    , m_assetPrice(assetPrice)
    , m_start(std::move(start))
{
}

LoanInput LoanInput::copyWith(const Changes &changes) const
{
    // Going through the constructor clamps a replaced graceMonths too: -3 is stored as 0.
    return LoanInput(changes.amount.value_or(m_amount), changes.ratePct.value_or(m_ratePct),
                     changes.years.value_or(m_years), changes.method.value_or(m_method),
                     changes.graceMonths.value_or(m_graceMonths), changes.feePct.value_or(m_feePct),
                     changes.assetPrice.value_or(m_assetPrice), m_start);
}

QString LoanInput::summary() const
{
    return LoanFormat::compact(m_amount) + QStringLiteral(" · ") + LoanFormat::pct(m_ratePct)
        + QStringLiteral("/năm · ") + QString::number(m_years) + QStringLiteral(" năm · ") + label(m_method).toLower();
}

std::optional<double> LoanInput::loanToValue() const
{
    // Keeps a zero price out of the division; 400 million against 500 million gives 0.8.
    if (m_assetPrice > 0)
        return m_amount / m_assetPrice;
    return std::nullopt;
}

bool LoanInput::isValid() const
{
    // Grace, fee and asset price are not checked, so a negative fee still passes.
    return m_amount > 0 && m_ratePct >= 0 && m_ratePct <= 50 && m_years >= 1 && m_years <= 35;
}
