#pragma once
// The loan sample's tools tab ("Công cụ"); for now its frame only.

#include "presentation/samples/debt_wise/loan_screen.h"

class ToolsScreen : public LoanScreen {
    Q_OBJECT
public:
    explicit ToolsScreen(QWidget *parent = nullptr);

protected:
    void build(LoanController *controller) override;
};
