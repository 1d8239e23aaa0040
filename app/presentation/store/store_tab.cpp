#include "presentation/store/store_tab.h"

#include "core/l10n_context.h"

StoreTab::StoreTab(QWidget *parent)
    : StandInPage(Kind::tabView, [](const QWidget *context) {
          const AppLocalizations &t = l10n(context);
          return StandInContent{QString(), t.tabStore(), {t.storeSampleApps(), t.storeProducts()}};
      }, parent)
{
    setObjectName(QStringLiteral("storeTab"));
}
