#pragma once
// Base of the loan sample's screens: a screen is made before its route or tab puts it inside the sample,
// so it builds its content once the sample's controller is in reach (on entering the tree, or at once when
// made with a parent inside the sample).

#include "toolkit/view.h"

class LoanController;

class LoanScreen : public View {
    Q_OBJECT
public:
    explicit LoanScreen(QWidget *parent = nullptr);

    bool isBuilt() const { return m_built; }
    // Builds now when the controller is in reach; true once built.
    bool ensureBuilt();

    // The note that closes every screen of the sample.
    static QString estimateNote();

protected:
    // Runs once; the controller is the sample's.
    virtual void build(LoanController *controller) = 0;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_built = false;
};
