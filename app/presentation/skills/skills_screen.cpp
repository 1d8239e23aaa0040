#include "presentation/skills/skills_screen.h"

#include "core/l10n_context.h"
#include "toolkit/navigator.h"

SkillsScreen::SkillsScreen(QWidget *parent)
    : StandInPage(Kind::pushedPage, [](const QWidget *context) {
          const AppLocalizations &t = l10n(context);
          return StandInContent{t.skillsScreenTitle(),
                                t.skillsHeadingLead() + QLatin1Char(' ') + t.skillsHeadingStrong(), {}};
      }, parent)
{
    setObjectName(QStringLiteral("skillsScreen"));
}

QCoro::Task<void> SkillsScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    std::unique_ptr<Route> route = Route::page([] { return new SkillsScreen; }, QStringLiteral("skills"));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
}
