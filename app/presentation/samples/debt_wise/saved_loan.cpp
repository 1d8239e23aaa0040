/*
 * Fills the result cache lazily; it needs no reset, since no method changes the input.
 */
#include "saved_loan.h"

SavedLoan::SavedLoan(QString id, QString name, LoanInput input)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_input(std::move(input))
{
}

const LoanResult &SavedLoan::result() const
{
    if (!m_result)
        m_result = LoanResult::of(m_input);
    return *m_result;
}
