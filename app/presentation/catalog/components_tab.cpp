#include "presentation/catalog/components_tab.h"

#include "core/l10n_context.h"
#include "presentation/catalog/fernkit_catalog.h"

ComponentsTab::ComponentsTab(QWidget *parent)
    : StandInPage(Kind::tabView, [](const QWidget *context) {
          StandInContent content{QString(), l10n(context).componentsTabTitle(), {}};
          for (const CatalogItem &item : FernkitCatalog::items())
              content.lines << item.title;
          return content;
      }, parent)
{
    setObjectName(QStringLiteral("componentsTab"));
}
