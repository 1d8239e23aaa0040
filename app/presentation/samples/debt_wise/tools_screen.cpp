#include "presentation/samples/debt_wise/tools_screen.h"

#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"

#include <QBoxLayout>

ToolsScreen::ToolsScreen(QWidget *parent) : LoanScreen(parent)
{
    ensureBuilt();
}

void ToolsScreen::build(LoanController *)
{
    auto *page = new DwPage({.topBar = new DwTopBar({.overlineText = QStringLiteral("Tính nhanh"),
                                                     .heading = QStringLiteral("Công cụ"),
                                                     .actions = DebtWiseApp::exitActions(this)}),
                             .children = {new DwNote({.message = estimateNote()})}});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
}
