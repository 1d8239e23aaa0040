/*
 * Sorts an incoming URL into a pairing token, a catalog item or a tab, in that order of
 * precedence, once its scheme or host shows that it belongs to the app. The accepted web hosts are
 * rebuilt from one domain setting at each call, so a changed domain counts from the next parse.
 */
#include "core/deep_link.h"

#include "core/pair_token.h"

#include <QUrlQuery>

namespace {
QString &domainSetting()
{
    static QString domain = QStringLiteral("larkspan.app");
    return domain;
}
}  // namespace

QString DeepLink::webDomain() { return domainSetting(); }

void DeepLink::setWebDomain(const QString &domain)
{
    // Parsing compares lower-case hosts, so the setting is brought to the same form; a blank value
    // keeps the previous domain.
    const QString cleaned = domain.trimmed().toLower();
    if (!cleaned.isEmpty())
        domainSetting() = cleaned;
}

QStringList DeepLink::webHosts()
{
    const QString d = webDomain();
    return {d, QStringLiteral("www.") + d, QStringLiteral("assetstore.") + d, QStringLiteral("store.") + d};
}

std::optional<DeepLink> DeepLink::parse(const QUrl &link)
{
    if (!link.isValid())
        return std::nullopt;
    const QString scheme = link.scheme().toLower();
    const QString host = link.host().toLower();
    // The custom scheme is accepted with any host, while http and https links need one of the
    // app's hosts.
    const bool ours = scheme == QLatin1String("larkspan")
        || ((scheme == QLatin1String("https") || scheme == QLatin1String("http")) && webHosts().contains(host));
    if (!ours)
        return std::nullopt;

    // One trailing slash is ignored, so /pair/ matches /pair, while a lone / stays as it is.
    QString path = link.path();
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);

    const QUrlQuery query(link);
    const QString t = query.hasQueryItem(QStringLiteral("t"))
        ? query.queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded)
        : QString();
    const std::optional<QString> token = readPairToken(t);

    // A pairing path without a readable token gives no link, rather than falling through to the
    // home tab.
    if (path == QLatin1String("/pair")) {
        if (token)
            return pairLink(*token);
        return std::nullopt;
    }
    const QString item = query.queryItemValue(QStringLiteral("item"), QUrl::FullyDecoded);
    if (!item.isEmpty())
        return itemLink(item);
    if (host.startsWith(QLatin1String("assetstore.")) || host.startsWith(QLatin1String("store.")))
        return tabLink(QStringLiteral("store"));
    return tabLink(QStringLiteral("home"));
}

std::optional<QVariantMap> DeepLink::asTap() const
{
    switch (m_kind) {
    case Kind::Tab:
        return QVariantMap{{QStringLiteral("tab"), m_value}};
    case Kind::Item:
        return QVariantMap{{QStringLiteral("item"), m_value}};
    case Kind::Pair:
        break;
    }
    return std::nullopt;
}
