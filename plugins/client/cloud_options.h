#pragma once
// The options the app's cloud project is started with; their values are configuration.

#include <QString>
#include <QVariantMap>

namespace plugins {

struct CloudOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString storageBucket;
    QString bundleId;

    QVariantMap toMap() const
    {
        return {{QStringLiteral("apiKey"), apiKey},         {QStringLiteral("appId"), appId},
                {QStringLiteral("messagingSenderId"), messagingSenderId},
                {QStringLiteral("projectId"), projectId}, {QStringLiteral("storageBucket"), storageBucket},
                {QStringLiteral("bundleId"), bundleId}};
    }
    bool operator==(const CloudOptions &) const = default;
};

}  // namespace plugins
