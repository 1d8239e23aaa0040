#include "presentation/home/home_dashboard.h"

#include "core/l10n_context.h"
#include "presentation/catalog/recipe_catalog.h"

namespace {
// The skills catalog has eleven skills.
constexpr int kSkillCount = 11;
}  // namespace

HomeDashboard::HomeDashboard(QWidget *parent)
    : StandInPage(Kind::tabView, [](const QWidget *context) {
          const AppLocalizations &t = l10n(context);
          return StandInContent{QString(), t.homeHeadingLead() + QLatin1Char(' ') + t.homeHeadingStrong(),
                                {t.shellSubtitleHome(int(RecipeCatalog::items().size()), kSkillCount)}};
      }, parent)
{
    setObjectName(QStringLiteral("homeDashboard"));
}
