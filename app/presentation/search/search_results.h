#pragma once
// What a search text finds: the matching recipes (features), components and skills, each in the order
// of its list.

#include "presentation/catalog/catalog_item.h"

#include <QList>
#include <QStringList>

struct SkillItem;

struct SearchResults {
    QString query;  // trimmed
    QList<const CatalogItem *> features;
    QList<const CatalogItem *> components;
    QList<const SkillItem *> skills;

    bool operator==(const SearchResults &) const = default;

    // Nothing for a blank text; otherwise the recipe catalog, the component catalog and the skills
    // filtered by their own search rules.
    static SearchResults of(const QString &query);
    bool isEmpty() const { return features.isEmpty() && components.isEmpty() && skills.isEmpty(); }

    // The suggested texts, the same in every language.
    static QStringList suggestions();
};
