#include "presentation/workspace/workspaces_screen.h"

#include "core/l10n_context.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QVBoxLayout>

WorkspacesScreen::WorkspacesScreen(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("workspacesScreen"));
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(l10n(this).workspacesTitle(), this);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    column->addStretch();
}

QCoro::Task<void> WorkspacesScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    std::unique_ptr<Route> route = Route::page([] { return new WorkspacesScreen; }, QStringLiteral("workspaces"));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
}
