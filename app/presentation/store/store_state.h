#pragma once
// What the Store tab's product area shows: where the load stands and the active products.

#include "data/models/store_product.h"

#include <QList>

enum class StoreStatus { loading, loaded, error };

struct StoreState {
    StoreStatus status = StoreStatus::loading;
    QList<StoreProduct> products;  // in the server's order; empty unless loaded

    bool operator==(const StoreState &) const = default;

    // Loading with no products (the initial state), and error with none.
    static const StoreState loading;
    static const StoreState error;
};

inline const StoreState StoreState::loading{StoreStatus::loading, {}};
inline const StoreState StoreState::error{StoreStatus::error, {}};
