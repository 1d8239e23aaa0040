#pragma once
// The loan sample's bottom sheets and the save flow: the demo upgrade sheet that turns the in-memory Pro flag
// on, and the name sheet that a fresh result is saved under. All of them open on the sample's navigator.

#include "presentation/samples/debt_wise/loan_input.h"
#include "toolkit/view.h"

#include <qcoro/qcorotask.h>

class DwButton;
class DwField;
class TextEditingController;

// Explains the demo plan; "Dùng thử Pro (bản demo)" sets the flag, closes the sheet and confirms for 4 s.
// Completes when the sheet closes.
QCoro::Task<> showLoanProSheet(QWidget *context);

// Saves a fresh input under a name: at the free limit (3 loans, flag off) the upgrade sheet opens instead;
// otherwise the name sheet, then the loan goes to the top of the list and a snack bar offers "Xem".
// Completes when the flow ends.
QCoro::Task<> save(QWidget *context, LoanInput input);

// The sheet's body of the name sheet; pops its route with the chosen name (a QString), or the suggestion
// when the field is left empty.
class NameSheet : public View {
    Q_OBJECT
public:
    explicit NameSheet(QString initial, QWidget *parent = nullptr);

    const QString &initial() const { return m_initial; }
    DwField *field() const { return m_field; }
    DwButton *saveButton() const { return m_save; }

protected:
    void scopeChanged(std::type_index scope) override;

private:
    void done();
    void applyInsets();

    QString m_initial;
    TextEditingController *m_name;
    DwField *m_field;
    DwButton *m_save;
};

// The upgrade sheet's body.
class LoanProSheet : public View {
    Q_OBJECT
public:
    explicit LoanProSheet(QWidget *parent = nullptr);

    DwButton *tryButton() const { return m_try; }
    DwButton *laterButton() const { return m_later; }

protected:
    void scopeChanged(std::type_index scope) override;

private:
    void applyInsets();

    DwButton *m_try;
    DwButton *m_later;
};
