/*
 * Runs one query over the recipes, the components and the skills. The query is trimmed and folded
 * once, then each entry decides for itself whether it matches, so hits keep the order of their
 * list. The results own nothing: they hold pointers to the lists' own entries, which must outlive
 * them, and comparing two results compares entry identity.
 */
#include "presentation/search/search_results.h"

#include "core/folded_match.h"

#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/catalog/recipe_catalog.h"
#include "presentation/skills/skill_item.h"

SearchResults SearchResults::of(const QString &query)
{
    SearchResults results;
    results.query = query.trimmed();
    if (results.query.isEmpty())
        return results;
    const QString needle = FoldedMatch::needle(results.query);
    for (const CatalogItem &item : RecipeCatalog::items())
        if (item.matchesFolded(needle))
            results.features << &item;
    for (const CatalogItem &item : FernkitCatalog::items())
        if (item.matchesFolded(needle))
            results.components << &item;
    for (const SkillItem &skill : SkillItem::all())
        if (skill.matchesFolded(needle))
            results.skills << &skill;
    return results;
}

QStringList SearchResults::suggestions()
{
    return {QStringLiteral("AI chat"), QStringLiteral("Paywall"), QStringLiteral("Dark mode"), QStringLiteral("Onboarding"),
            QStringLiteral("Chart"), QStringLiteral("Referral"), QStringLiteral("fastlane")};
}
