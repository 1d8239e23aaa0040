#include "presentation/samples/debt_wise/settings_screen.h"

#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"

#include <QBoxLayout>

SettingsScreen::SettingsScreen(QWidget *parent) : LoanScreen(parent)
{
    ensureBuilt();
}

void SettingsScreen::build(LoanController *)
{
    auto *page = new DwPage({.topBar = new DwTopBar({.overlineText = QStringLiteral("Debt Wise"),
                                                     .heading = QStringLiteral("Cài đặt"),
                                                     .actions = DebtWiseApp::exitActions(this)}),
                             .children = {new DwNote({.message = estimateNote()})}});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
}
