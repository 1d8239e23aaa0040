#pragma once
// The loan sample's first tab ("Tính"): the form that describes a loan, with the monthly payment previewed
// in a sticky action bar. Every edit goes straight into the controller's input; the fields are refilled
// from it only when the input was replaced from outside (its inputVersion moved on), so typing is never
// rewritten under the cursor and the fields keep what was typed across tab switches.

#include "presentation/samples/debt_wise/loan_input.h"
#include "presentation/samples/debt_wise/loan_result.h"
#include "presentation/samples/debt_wise/loan_screen.h"

#include <QList>
#include <optional>

class DwActionBar;
class DwAdvancedSection;
class DwButton;
class DwChip;
class DwField;
class DwIconButton;
class DwSegmentedBase;
class DwText;
class TextEditingController;

class CalcScreen : public LoanScreen {
    Q_OBJECT
public:
    static constexpr std::array<int, 6> kTerms{5, 10, 15, 20, 25, 30};
    static constexpr std::array<int, 4> kGraces{0, 6, 12, 24};

    explicit CalcScreen(QWidget *parent = nullptr);

    // The advanced section's summary: "Không ân hạn · không phí · vay 125% tài sản".
    static QString advancedSummary(const LoanInput &input);
    // The action bar's label: by grace, then by method.
    static QString actionLabel(const LoanInput &input);

    DwField *amountField() const { return m_amountField; }
    DwField *rateField() const { return m_rateField; }
    DwField *feeField() const { return m_feeField; }
    DwField *assetField() const { return m_assetField; }
    DwIconButton *resetButton() const { return m_resetButton; }
    DwActionBar *actionBar() const { return m_actionBar; }
    DwButton *resultButton() const { return m_resultButton; }
    DwAdvancedSection *advancedSection() const { return m_advanced; }
    DwSegmentedBase *methodControl() const { return m_method; }
    DwText *termText() const { return m_termText; }
    QList<DwChip *> termChips() const { return m_termChips; }
    QList<DwChip *> graceChips() const { return m_graceChips; }
    // What the screen computes from now: the schedule of a valid input whose typed numbers all parse.
    std::optional<LoanResult> preview() const { return m_preview; }

protected:
    void build(LoanController *controller) override;

private:
    void refresh();
    void fill(const LoanInput &input);
    void reset();
    void change(const LoanInput::Changes &changes);
    // A rate or fee typed so that it does not read as a number (an empty field reads as 0).
    bool unreadable(const TextEditingController *text) const;

    TextEditingController *m_amount;
    TextEditingController *m_rate;
    TextEditingController *m_fee;
    TextEditingController *m_asset;
    std::optional<int> m_version;
    std::optional<LoanResult> m_preview;

    DwField *m_amountField = nullptr;
    DwField *m_rateField = nullptr;
    DwField *m_feeField = nullptr;
    DwField *m_assetField = nullptr;
    DwIconButton *m_resetButton = nullptr;
    DwText *m_termText = nullptr;
    QList<DwChip *> m_termChips;
    DwSegmentedBase *m_method = nullptr;
    DwText *m_methodText = nullptr;
    DwAdvancedSection *m_advanced = nullptr;
    QList<DwChip *> m_graceChips;
    DwActionBar *m_actionBar = nullptr;
    DwButton *m_resultButton = nullptr;
};
