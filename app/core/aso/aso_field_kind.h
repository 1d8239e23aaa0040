#pragma once
// The listing fields of both stores; the listing-check panel keeps one text per kind, all ten at once.

#include <QMap>
#include <QString>
#include <array>

enum class AsoFieldKind {
    name,             // App Store
    subtitle,         // App Store
    keywords,         // App Store
    promo,            // App Store
    description,      // App Store
    whatsNew,         // App Store
    title,            // Google Play
    shortDescription, // Google Play
    fullDescription,  // Google Play
    changelog,        // Google Play
};

// Every kind, in declaration order.
inline constexpr std::array<AsoFieldKind, 10> asoFieldKindValues{
    AsoFieldKind::name,        AsoFieldKind::subtitle, AsoFieldKind::keywords,         AsoFieldKind::promo,
    AsoFieldKind::description, AsoFieldKind::whatsNew, AsoFieldKind::title,            AsoFieldKind::shortDescription,
    AsoFieldKind::fullDescription, AsoFieldKind::changelog,
};

// The pasted texts by kind; a kind without an entry counts as the empty text.
using AsoTexts = QMap<AsoFieldKind, QString>;
