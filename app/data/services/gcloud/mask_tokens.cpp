#include "data/services/gcloud/mask_tokens.h"

#include <QRegularExpression>

namespace {
const QString kBullets = QStringLiteral("••••••");
}

QString maskTokens(const QString &text)
{
    static const QRegularExpression token(QStringLiteral(R"(token=[^&\s"']+)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QString masked = text;
    masked.replace(token, QStringLiteral("token=") + kBullets);
    return masked;
}

QString maskSecret(const QString &text, const QString &secret)
{
    // The secret goes first, so a token rule can never leave a piece of it showing.
    QString masked = text;
    if (!secret.isEmpty())
        masked.replace(secret, kBullets);
    return maskTokens(masked);
}

GcloudMask secretMask(const QString &secret)
{
    return [secret](const QString &text) { return maskSecret(text, secret); };
}
