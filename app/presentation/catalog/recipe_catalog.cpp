#include "presentation/catalog/recipe_catalog.h"

namespace {
std::optional<QList<CatalogItem>> &overrideList()
{
    static std::optional<QList<CatalogItem>> list;
    return list;
}
} // namespace

const QList<CatalogItem> &RecipeCatalog::items()
{
    static const QList<CatalogItem> built = {
        {QStringLiteral("onboarding_flow"), QStringLiteral("Onboarding flow"), QStringLiteral("A multi-step welcome")},
        {QStringLiteral("paywall"), QStringLiteral("Paywall"), QStringLiteral("Plans and a purchase button")},
        {QStringLiteral("settings_page"), QStringLiteral("Settings page"), QStringLiteral("Grouped preferences")},
        {QStringLiteral("loan_calculator"), QStringLiteral("Loan calculator"), QStringLiteral("Payments over time")},
        {QStringLiteral("charts_dashboard"), QStringLiteral("Charts dashboard"), QStringLiteral("Lines and bars")},
    };
    return overrideList() ? *overrideList() : built;
}

std::optional<CatalogItem> RecipeCatalog::find(const QString &id)
{
    for (const CatalogItem &item : items())
        if (item.id == id)
            return item;
    return std::nullopt;
}

void RecipeCatalog::overrideItemsForTests(std::optional<QList<CatalogItem>> items)
{
    overrideList() = std::move(items);
}
