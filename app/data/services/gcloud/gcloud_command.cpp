#include "data/services/gcloud/gcloud_command.h"

#include <QRegularExpression>

QString shellQuote(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z0-9_\-./:=@,()]+$)"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral(R"('\'')"));
    return u'\'' + quoted + u'\'';
}

QString gcloudCommand(const QStringList &arguments)
{
    QStringList words{QStringLiteral("gcloud")};
    for (const QString &argument : arguments)
        words << shellQuote(argument);
    return words.join(u' ');
}
