/*
 * Takes trimmed text that itself starts with "pair_", or else a URL's percent-decoded "t" query
 * value that does: t=pair%5F9 gives pair_9.
 */
#include "core/pair_token.h"

#include <QUrl>
#include <QUrlQuery>

std::optional<QString> readPairToken(const QString &text)
{
    static const QString prefix = QStringLiteral("pair_");
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(prefix))
        return trimmed;
    const QUrl url(trimmed);
    if (!url.isValid() || !url.hasQuery())
        return std::nullopt;
    const QString t = QUrlQuery(url).queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded);
    if (t.startsWith(prefix))
        return t;
    return std::nullopt;
}
