#pragma once
// What a loan costs, for a fresh calculation or a saved loan: the hero, the gauge, the balance chart, the
// yearly bars and the loan-to-value advice, with "Lưu" (fresh) or "Tính lại" (saved) and the schedule.
// Pushed on the sample's navigator; keeps no state of its own.

#include "presentation/samples/debt_wise/loan_input.h"
#include "presentation/samples/debt_wise/loan_result.h"
#include "presentation/samples/debt_wise/loan_screen.h"
#include "presentation/samples/debt_wise/saved_loan.h"

#include <QDateTime>
#include <optional>

class DwActionBar;
class DwButton;
class DwCard;
class DwText;

class LoanResultScreen : public LoanScreen {
    Q_OBJECT
public:
    explicit LoanResultScreen(LoanInput input, std::optional<SavedLoan> saved = std::nullopt, QWidget *parent = nullptr);

    const LoanInput &input() const { return m_input; }
    const std::optional<SavedLoan> &saved() const { return m_saved; }
    // What the screen shows: the saved loan's result, or the input's from the sample's "now" (an input
    // without a start starts then). None until built.
    const std::optional<LoanResult> &result() const { return m_result; }

    // "Khoản vay bằng 69% giá trị tài sản.", with the advice above 0.7; empty without an asset price.
    static QString loanToValueText(const LoanInput &input);

    DwCard *loanToValueCard() const { return m_ltvCard; }
    DwButton *secondaryButton() const { return m_secondary; }
    DwButton *scheduleButton() const { return m_schedule; }

    // The input as computed at a moment: its own start, or that moment when it has none.
    static LoanInput startedAt(const LoanInput &input, const QDateTime &now);

protected:
    void build(LoanController *controller) override;

private:
    void recalculate();

    LoanInput m_input;
    std::optional<SavedLoan> m_saved;
    std::optional<LoanResult> m_result;
    DwCard *m_ltvCard = nullptr;
    DwButton *m_secondary = nullptr;
    DwButton *m_schedule = nullptr;
};
