#pragma once
// A loan the user saved under a name, with its schedule computed once on first use.

#include "loan_input.h"
#include "loan_result.h"

#include <QString>
#include <optional>

class SavedLoan {
public:
    SavedLoan(QString id, QString name, LoanInput input);

    // Microseconds since the epoch for a loan the user saved; "home", "car" or "repair" for the seeded ones.
    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }
    const LoanInput &input() const { return m_input; }

    // LoanResult::of of the input, kept after the first call.
    const LoanResult &result() const;

private:
    QString m_id;
    QString m_name;
    LoanInput m_input;
    mutable std::optional<LoanResult> m_result;
};
