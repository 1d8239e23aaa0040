#pragma once
// What a loan costs, for a fresh calculation or a saved loan; pushed on the sample's navigator. For now
// its frame only: the back button and the title.

#include "presentation/samples/debt_wise/loan_input.h"
#include "presentation/samples/debt_wise/loan_screen.h"
#include "presentation/samples/debt_wise/saved_loan.h"

#include <optional>

class LoanResultScreen : public LoanScreen {
    Q_OBJECT
public:
    explicit LoanResultScreen(LoanInput input, std::optional<SavedLoan> saved = std::nullopt, QWidget *parent = nullptr);

    const LoanInput &input() const { return m_input; }
    const std::optional<SavedLoan> &saved() const { return m_saved; }

protected:
    void build(LoanController *controller) override;

private:
    LoanInput m_input;
    std::optional<SavedLoan> m_saved;
};
