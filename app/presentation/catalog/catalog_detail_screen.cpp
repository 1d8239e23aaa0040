#include "presentation/catalog/catalog_detail_screen.h"

#include "toolkit/navigator.h"

#include <QLabel>
#include <QVBoxLayout>

CatalogDetailScreen::CatalogDetailScreen(CatalogItem item, QWidget *parent) : View(parent), m_item(std::move(item))
{
    setObjectName(QStringLiteral("catalogDetail"));
    auto *column = new QVBoxLayout(this);
    for (const QString &text : {m_item.title, m_item.summary, m_item.id}) {
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    }
    column->addStretch();
}

QCoro::Task<void> CatalogDetailScreen::open(QWidget *context, CatalogItem item)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    std::unique_ptr<Route> route = Route::page([item] { return new CatalogDetailScreen(item); }, QStringLiteral("catalog_detail"));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
}
