#pragma once
// One entry of the backend's asset store, as the product list gives it.

#include <QJsonObject>
#include <QString>
#include <optional>

struct StoreProduct {
    QString id;
    QString name;
    QString description;
    std::optional<qint64> priceVnd;  // cut toward zero, clamped to the 64-bit range
    std::optional<double> priceUsd;
    QString image;  // the thumbnail's address; empty for none
    bool hasFile = false;  // true: an instant download; false: a licence or access

    bool operator==(const StoreProduct &) const = default;

    // Throws FormatException when "id" is missing or not text, or a field has another type.
    static StoreProduct fromJson(const QJsonObject &json);
};
