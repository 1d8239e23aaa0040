/*
 * Names the catalog's sections, decides whether an entry fits a search and forms its share link. A
 * raw query is folded into a needle first, then the entry's fields are tried one after another
 * until one contains it. The English section label takes part in that search and the localized one
 * does not, so a section is found by the same word in every language.
 */
#include "presentation/catalog/catalog_item.h"

#include "core/folded_match.h"

#include "l10n/app_localizations.h"
#include "presentation/catalog/catalog_settings.h"

// Repeats the enum by hand: a section added there must also be added here and to both label
// switches.
QList<CatalogSection> catalogSections()
{
    return {CatalogSection::screen,  CatalogSection::ai,        CatalogSection::module, CatalogSection::growth,
            CatalogSection::payment, CatalogSection::animation, CatalogSection::chart,  CatalogSection::component};
}

QString catalogSectionLabel(CatalogSection section)
{
    // There is no default case, so a compiler that checks enum switches can report a section left
    // out. The empty string after the switch is reached only by a value outside the enum.
    switch (section) {
    case CatalogSection::screen:
        return QStringLiteral("Screens");
    case CatalogSection::ai:
        return QStringLiteral("AI");
    case CatalogSection::module:
        return QStringLiteral("Modules");
    case CatalogSection::growth:
        return QStringLiteral("Growth");
    case CatalogSection::payment:
        return QStringLiteral("Payments");
    case CatalogSection::animation:
        return QStringLiteral("Animations");
    case CatalogSection::chart:
        return QStringLiteral("Charts");
    case CatalogSection::component:
        return QStringLiteral("Components");
    }
    return {};
}

QString catalogSectionLocalized(CatalogSection section, const AppLocalizations &texts)
{
    switch (section) {
    case CatalogSection::screen:
        return texts.sectionScreens();
    case CatalogSection::ai:
        return texts.sectionAi();
    case CatalogSection::module:
        return texts.sectionModules();
    case CatalogSection::growth:
        return texts.sectionGrowth();
    case CatalogSection::payment:
        return texts.sectionPayments();
    case CatalogSection::animation:
        return texts.sectionAnimations();
    case CatalogSection::chart:
        return texts.sectionCharts();
    case CatalogSection::component:
        return texts.sectionComponents();
    }
    return {};
}

bool CatalogItem::matches(const QString &query) const
{
    return matchesFolded(FoldedMatch::needle(query));
}

bool CatalogItem::matchesFolded(const QString &needle) const
{
    if (needle.isEmpty())
        return true;
    const auto has = [&needle](const QString &field) { return FoldedMatch::contains(field, needle); };
    if (has(title) || has(summary) || has(catalogSectionLabel(section)))
        return true;
    // An entry without a group is not turned down here, since a tag may still match.
    if (group && has(*group))
        return true;
    for (const QString &tag : tags)
        if (has(tag))
            return true;
    return false;
}

QString CatalogItem::shareUrl() const
{
    // Ids hold only lower-case letters, digits and "-": nothing to encode.
    return CatalogSettings::webCatalog() + QStringLiteral("/?item=") + id;
}
