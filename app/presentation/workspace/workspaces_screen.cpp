#include "presentation/workspace/workspaces_screen.h"

#include "core/l10n_context.h"
#include "toolkit/navigator.h"

WorkspacesScreen::WorkspacesScreen(QWidget *parent)
    : StandInPage(Kind::pushedPage, [](const QWidget *context) {
          const AppLocalizations &t = l10n(context);
          return StandInContent{t.workspacesScreenTitle(), t.workspacesTitle(), {t.workspacesIntro()}};
      }, parent)
{
    setObjectName(QStringLiteral("workspacesScreen"));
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
