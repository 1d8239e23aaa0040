#include "data/services/gcloud/gcloud_command.h"

#include <QRegularExpression>

QString shellQuote(const QString &word)
{
    // \A and \z: "$" would also match before a final line feed and leave it bare. Parentheses are
    // shell syntax in bash and dash, so "--format=value(x)" is quoted too.
    static const QRegularExpression plain(QStringLiteral(R"(\A[A-Za-z0-9_\-./:=@,]+\z)"));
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
