#pragma once
// The two stores a listing is checked for, with their metadata folder, listing locales and field table.

#include "aso_field.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

enum class AsoStore {
    appStore,
    googlePlay,
};

// Every store, in the order the store switch shows them.
inline constexpr std::array<AsoStore, 2> asoStoreValues{AsoStore::appStore, AsoStore::googlePlay};

// "App Store", "Google Play".
QString label(AsoStore store);

// The repository folder of the store's per-locale metadata ("fastlane/metadata/ios").
QString folder(AsoStore store);

// The fourteen listing locales; both stores' lists hold the same market at the same index.
const QStringList &locales(AsoStore store);

// The store's listing fields, in the order the panel and the checks list them.
const QList<AsoField> &fields(AsoStore store);

inline size_t qHash(AsoStore store, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(store), seed);
}
