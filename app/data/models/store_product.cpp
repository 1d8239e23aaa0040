/*
 * Reads one store product from the backend's JSON, with the id as the one field that must be
 * there.
 */
#include "data/models/store_product.h"

#include "data/models/json_fields.h"

StoreProduct StoreProduct::fromJson(const QJsonObject &json)
{
    StoreProduct p;
    p.id = JsonFields::requiredId(json, QStringLiteral("id"));
    p.name = JsonFields::text(json, QStringLiteral("name"));
    p.description = JsonFields::text(json, QStringLiteral("description"));
    // Checked first, so that a product without this price stays apart from one priced at 0.
    if (JsonFields::present(json, QStringLiteral("priceVnd")))
        p.priceVnd = JsonFields::count(json, QStringLiteral("priceVnd"));
    p.priceUsd = JsonFields::real(json, QStringLiteral("priceUsd"));
    p.image = JsonFields::text(json, QStringLiteral("image"));
    p.hasFile = JsonFields::flag(json, QStringLiteral("hasFile"), false);
    return p;
}
