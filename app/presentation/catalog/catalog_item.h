#pragma once
// One entry of a catalog (recipes or components): its unique id and the words it is found by.

#include <QString>

struct CatalogItem {
    QString id;
    QString title;
    QString summary;

    bool operator==(const CatalogItem &) const = default;
};
