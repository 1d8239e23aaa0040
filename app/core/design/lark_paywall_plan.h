#pragma once
// One plan of the paywall layout: its id, name, price as shown, and an optional billing note and tag.

#include <QString>
#include <optional>

struct LarkPaywallPlan {
    QString id{};
    QString title{};
    QString price{};
    std::optional<QString> note{};
    std::optional<QString> badge{};

    bool operator==(const LarkPaywallPlan &) const = default;
};
