#pragma once
// The recipe catalog: its own screen recipes, then the fitness flow's entries, then the growth
// recipes. Built once at first use and never changed.

#include "presentation/catalog/catalog_item.h"

#include <QList>
#include <functional>
#include <optional>

class RecipeCatalog {
public:
    // The 45 entries, always the same list object.
    static const QList<CatalogItem> &items();
    // The entry with the id, as the list holds it; none for an id that is not a recipe (component ids
    // included, so a link never opens one).
    static std::optional<std::reference_wrapper<const CatalogItem>> find(const QString &id);

    // The paragraph that ends every recipe prompt: the stack, the look and the tests.
    static QString closingParagraph();
    // A recipe prompt: its bundled body, a space and the closing paragraph.
    static QString recipePrompt(const QString &id);
    // The asset key of a recipe's prompt body.
    static QString promptKey(const QString &id);

    // Tests put a list of their own in place of the built one; none restores it.
    static void overrideItemsForTests(std::optional<QList<CatalogItem>> items);
};
