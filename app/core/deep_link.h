#pragma once
// A link for the app, parsed into a tab, a catalog item or a device-pairing token.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <optional>

class DeepLink {
public:
    enum class Kind { Tab, Item, Pair };

    static DeepLink tabLink(QString tab) { return DeepLink(Kind::Tab, std::move(tab)); }
    static DeepLink itemLink(QString item) { return DeepLink(Kind::Item, std::move(item)); }
    static DeepLink pairLink(QString token) { return DeepLink(Kind::Pair, std::move(token)); }

    // None when the link is not for the app. Never fails on malformed input.
    static std::optional<DeepLink> parse(const QUrl &link);
    static std::optional<DeepLink> parse(const QString &link) { return parse(QUrl(link)); }

    Kind kind() const { return m_kind; }
    std::optional<QString> tab() const { return field(Kind::Tab); }
    std::optional<QString> item() const { return field(Kind::Item); }
    std::optional<QString> pairToken() const { return field(Kind::Pair); }

    // The navigation request shared with push taps; none for a pairing link.
    std::optional<QVariantMap> asTap() const;

    bool operator==(const DeepLink &) const = default;

    // The product's main web domain; links on it and its "www.", "assetstore." and "store."
    // sub-domains belong to the app. A setting: start-up may replace the default.
    static QString webDomain();
    static void setWebDomain(const QString &domain);
    static QStringList webHosts();

private:
    DeepLink(Kind kind, QString value) : m_kind(kind), m_value(std::move(value)) {}
    std::optional<QString> field(Kind kind) const
    {
        return m_kind == kind ? std::optional<QString>(m_value) : std::nullopt;
    }

    Kind m_kind;
    QString m_value;
};
