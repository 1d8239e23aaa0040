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

// gcloud has no short form of these (its -p is not a password).
const QStringList secretFlags = {QStringLiteral("--password"), QStringLiteral("--token"), QStringLiteral("--secret"),
                                 QStringLiteral("--key")};

QString maskSecretFlags(const QString &text)
{
    static const QRegularExpression flag = [] {
        QStringList names;
        for (const QString &name : secretFlags)
            names << QRegularExpression::escape(name);
        // A whole flag name, then "=" or blanks, then one shell word: quoted pieces, escapes and
        // plain characters; an unclosed quote runs to the end.
        return QRegularExpression(QStringLiteral(R"((?<![\w-])(%1)(?![\w-])(=|\s+)((?:'[^']*'|"(?:[^"\\]|\\.)*"|\\.|[^\s'"\\])+|['"].*))")
                                      .arg(names.join(u'|')),
                                  QRegularExpression::UseUnicodePropertiesOption
                                      | QRegularExpression::DotMatchesEverythingOption);
    }();
    QString masked;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = flag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        masked += QStringView(text).mid(from, match.capturedStart(3) - from);
        masked += kBullets;
        from = match.capturedEnd(3);
    }
    if (from == 0)
        return text;
    masked += QStringView(text).mid(from);
    return masked;
}
