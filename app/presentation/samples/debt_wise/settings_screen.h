#pragma once
// The loan sample's settings tab ("Cài đặt"); for now its frame only.

#include "presentation/samples/debt_wise/loan_screen.h"

class SettingsScreen : public LoanScreen {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget *parent = nullptr);

protected:
    void build(LoanController *controller) override;
};
