#pragma once
// A customer review on the paywall layout: the quote, its author and how many of five stars are filled.

#include <QString>

struct LarkPaywallReview {
    QString quote{};
    QString author{};
    int stars = 5;

    bool operator==(const LarkPaywallReview &) const = default;
};
