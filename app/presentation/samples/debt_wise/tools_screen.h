#pragma once
// The loan sample's tools tab ("Công cụ"): quick calculators, of which affordability and rate conversion
// work. Both tools compute from what is typed on every edit and write nothing to the controller until the
// affordability result is used.

#include "presentation/samples/debt_wise/loan_screen.h"

#include <QList>

class DwActionBar;
class DwButton;
class DwChip;
class DwField;
class DwTappable;
class DwText;
class TextEditingController;

class ToolsScreen : public LoanScreen {
    Q_OBJECT
public:
    explicit ToolsScreen(QWidget *parent = nullptr);

    // The four tool cards in order; the last two are not tappable.
    QList<QWidget *> toolCards() const { return m_cards; }

protected:
    void build(LoanController *controller) override;

private:
    QList<QWidget *> m_cards;
};

// How much can be borrowed from a monthly income.
class AffordScreen : public LoanScreen {
    Q_OBJECT
public:
    static constexpr std::array<int, 6> kTerms{5, 10, 15, 20, 25, 30};

    explicit AffordScreen(QWidget *parent = nullptr);

    DwField *incomeField() const { return m_incomeField; }
    DwField *debtsField() const { return m_debtsField; }
    DwField *rateField() const { return m_rateField; }
    QList<DwChip *> termChips() const { return m_termChips; }
    DwText *amountText() const { return m_amountText; }
    DwText *budgetText() const { return m_budgetText; }
    DwActionBar *actionBar() const { return m_actionBar; }
    DwButton *useButton() const { return m_useButton; }
    // What the screen offers now; 0 when a number does not read.
    double amount() const { return m_amount; }

protected:
    void build(LoanController *controller) override;

private:
    void refresh();
    void use();

    TextEditingController *m_income;
    TextEditingController *m_debts;
    TextEditingController *m_rate;
    int m_years = 20;
    double m_ratio = 0.4;
    double m_amount = 0;
    double m_rateValue = 0;

    DwField *m_incomeField = nullptr;
    DwField *m_debtsField = nullptr;
    DwField *m_rateField = nullptr;
    QWidget *m_ratioControl = nullptr;
    DwText *m_ratioText = nullptr;
    QList<DwChip *> m_termChips;
    DwText *m_amountText = nullptr;
    DwText *m_budgetText = nullptr;
    DwActionBar *m_actionBar = nullptr;
    DwButton *m_useButton = nullptr;
};

// Flat rate to reducing-balance rate, and nominal to effective rate.
class RateScreen : public LoanScreen {
    Q_OBJECT
public:
    static constexpr std::array<int, 6> kTerms{1, 2, 3, 5, 7, 10};

    explicit RateScreen(QWidget *parent = nullptr);

    DwField *flatField() const { return m_flatField; }
    DwField *nominalField() const { return m_nominalField; }
    QList<DwChip *> termChips() const { return m_termChips; }
    DwText *reducingText() const { return m_reducingValue; }
    DwText *effectiveText() const { return m_effectiveValue; }

protected:
    void build(LoanController *controller) override;

private:
    void refresh();

    TextEditingController *m_flat;
    TextEditingController *m_nominal;
    int m_years = 3;

    DwField *m_flatField = nullptr;
    DwField *m_nominalField = nullptr;
    QList<DwChip *> m_termChips;
    DwText *m_reducingValue = nullptr;
    DwText *m_reducingExplain = nullptr;
    DwText *m_effectiveValue = nullptr;
};
