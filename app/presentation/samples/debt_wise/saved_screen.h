#pragma once
// The loan sample's saved-loans tab ("Đã lưu"); for now its frame only.

#include "presentation/samples/debt_wise/loan_screen.h"

class SavedScreen : public LoanScreen {
    Q_OBJECT
public:
    explicit SavedScreen(QWidget *parent = nullptr);

protected:
    void build(LoanController *controller) override;
};
