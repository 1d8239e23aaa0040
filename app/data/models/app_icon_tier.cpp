/*
 * Holds the fixed table of icon tiers and derives from a tier's id what is loaded or shown for it:
 * the native icon name, the image path and the localized name. Lookups go through the one table in
 * all(), and the id "default" is the special case with no native name and its own image path. A
 * new tier needs a table row, an image named after its id and a branch in name().
 */
#include "data/models/app_icon_tier.h"

#include "l10n/app_localizations.h"

const QList<AppIconTier> &AppIconTier::all()
{
    // Built on the first call and kept until exit, so all() and classic() can hand out references.
    static const QList<AppIconTier> tiers{
        {QStringLiteral("default"), 0, 0},       {QStringLiteral("starter"), 0, 0},
        {QStringLiteral("first"), 1, 0},         {QStringLiteral("momentum"), 100, 1},
        {QStringLiteral("traction"), 1000, 1},   {QStringLiteral("growth"), 10000, 2},
        {QStringLiteral("scale"), 50000, 2},     {QStringLiteral("unicorn"), 100000, 3},
        {QStringLiteral("legend"), 1000000, 3},
    };
    return tiers;
}

const AppIconTier &AppIconTier::classic()
{
    // Relies on "default" being the first row.
    return all().first();
}

std::optional<AppIconTier> AppIconTier::byId(const QString &id)
{
    for (const AppIconTier &tier : all())
        if (tier.id == id)
            return tier;
    return std::nullopt;
}

std::optional<QString> AppIconTier::nativeName() const
{
    if (id == QLatin1String("default"))
        return std::nullopt;
    return id;
}

QString AppIconTier::asset() const
{
    if (id == QLatin1String("default"))
        return QStringLiteral("assets/branding/app_icon.png");
    return QStringLiteral("assets/branding/tiers/") + id + QStringLiteral(".png");
}

QString AppIconTier::name(const AppLocalizations &t) const
{
    if (id == QLatin1String("default"))
        return t.appIconClassic();
    if (id == QLatin1String("starter"))
        return t.appIconStarter();
    if (id == QLatin1String("first"))
        return t.appIconFirst();
    if (id == QLatin1String("momentum"))
        return t.appIconMomentum();
    if (id == QLatin1String("traction"))
        return t.appIconTraction();
    if (id == QLatin1String("growth"))
        return t.appIconGrowth();
    if (id == QLatin1String("scale"))
        return t.appIconScale();
    if (id == QLatin1String("unicorn"))
        return t.appIconUnicorn();
    return t.appIconLegend();
}
