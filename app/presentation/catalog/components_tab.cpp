#include "presentation/catalog/components_tab.h"

#include "core/l10n_context.h"
#include "presentation/catalog/fernkit_catalog.h"

#include <QLabel>
#include <QVBoxLayout>

ComponentsTab::ComponentsTab(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("componentsTab"));
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(l10n(this).tabComponents(), this);
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    for (const CatalogItem &item : FernkitCatalog::items()) {
        auto *label = new QLabel(item.title, this);
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    }
    column->addStretch();
}
