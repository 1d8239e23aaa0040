#include "presentation/samples/debt_wise/saved_screen.h"

#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"

#include <QBoxLayout>

SavedScreen::SavedScreen(QWidget *parent) : LoanScreen(parent)
{
    ensureBuilt();
}

void SavedScreen::build(LoanController *)
{
    auto *page = new DwPage({.topBar = new DwTopBar({.overlineText = QStringLiteral("Khoản vay của bạn"),
                                                     .heading = QStringLiteral("Đã lưu"),
                                                     .actions = DebtWiseApp::exitActions(this)}),
                             .children = {new DwNote({.message = estimateNote()})}});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
}
