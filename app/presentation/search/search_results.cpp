#include "presentation/search/search_results.h"

#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/skills/skill_item.h"

SearchResults SearchResults::of(const QString &query)
{
    SearchResults results;
    results.query = query.trimmed();
    if (results.query.isEmpty())
        return results;
    for (const CatalogItem &item : RecipeCatalog::items())
        if (item.matches(results.query))
            results.features << &item;
    for (const CatalogItem &item : FernkitCatalog::items())
        if (item.matches(results.query))
            results.components << &item;
    for (const SkillItem &skill : SkillItem::all())
        if (skill.matches(results.query))
            results.skills << &skill;
    return results;
}

QStringList SearchResults::suggestions()
{
    return {QStringLiteral("AI chat"), QStringLiteral("Paywall"), QStringLiteral("Dark mode"), QStringLiteral("Onboarding"),
            QStringLiteral("Chart"), QStringLiteral("Referral"), QStringLiteral("fastlane")};
}
