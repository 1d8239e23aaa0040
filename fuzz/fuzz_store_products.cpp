// The store's product list from an answer's body: it reads or fails with ResponseFormatError or
// FormatException, nothing else; a product read has a text id, and none marked inactive is kept.
#include "data/models/format_exception.h"
#include "data/services/response_format_error.h"
#include "data/services/store_service.h"
#include "fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = larkfuzz::bytes(data, size);
    QList<StoreProduct> products;
    try {
        products = StoreService::productsFrom(body);
    } catch (const ResponseFormatError &) {
        return 0;
    } catch (const FormatException &) {
        return 0;
    }
    const QJsonArray items = QJsonDocument::fromJson(body).object().value(QStringLiteral("products")).toArray();
    qsizetype active = 0;
    for (const QJsonValue &item : items)
        active += item.toObject().value(QStringLiteral("active")) != QJsonValue(false);
    FUZZ_CHECK(products.size() == active, QString::fromUtf8(body));
    for (qsizetype i = 0, at = 0; i < items.size(); ++i) {
        const QJsonObject object = items[i].toObject();
        if (object.value(QStringLiteral("active")) == QJsonValue(false))
            continue;
        const StoreProduct &p = products[at++];
        FUZZ_CHECK(object.value(QStringLiteral("id")).toString() == p.id, QString::fromUtf8(body));
        if (p.priceUsd)
            FUZZ_CHECK(std::isfinite(*p.priceUsd), QString::fromUtf8(body));
    }
    return 0;
}
