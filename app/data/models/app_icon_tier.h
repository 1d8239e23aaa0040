#pragma once
// The app-icon tiers that the developer's net revenue unlocks, in the order they are listed.

#include <QList>
#include <QString>
#include <optional>

class AppLocalizations;

struct AppIconTier {
    QString id;     // also the name of the alternative icon on the native side
    double minUsd;  // net revenue in USD from which the tier is unlocked
    int group;      // 0 to 3: the section of the app-icon page

    bool operator==(const AppIconTier &) const = default;

    // The nine tiers, "default" first; also the order of the search for the next tier.
    static const QList<AppIconTier> &all();
    // The primary icon ("default").
    static const AppIconTier &classic();
    // The tier with that id, or none.
    static std::optional<AppIconTier> byId(const QString &id);

    // None for the primary icon, otherwise the id.
    std::optional<QString> nativeName() const;
    // The bundled image's key ("assets/...").
    QString asset() const;
    // The localized name; an id outside the table reads as the last tier's name.
    QString name(const AppLocalizations &texts) const;
};
