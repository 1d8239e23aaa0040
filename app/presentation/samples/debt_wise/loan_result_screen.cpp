#include "presentation/samples/debt_wise/loan_result_screen.h"

#include "presentation/samples/debt_wise/dw_kit.h"
#include "toolkit/navigator.h"

#include <QBoxLayout>
#include <QPointer>

LoanResultScreen::LoanResultScreen(LoanInput input, std::optional<SavedLoan> saved, QWidget *parent)
    : LoanScreen(parent), m_input(std::move(input)), m_saved(std::move(saved))
{
    ensureBuilt();
}

void LoanResultScreen::build(LoanController *)
{
    QPointer<LoanResultScreen> self(this);
    auto *page = new DwPage({.topBar = new DwTopBar({.heading = m_saved ? m_saved->name() : QStringLiteral("Kết quả"),
                                                     .onBack = [self] {
                                                         if (Navigator *nav = self ? Navigator::of(self) : nullptr)
                                                             nav->pop();
                                                     }}),
                             .children = {new DwNote({.message = estimateNote()})}});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
}
