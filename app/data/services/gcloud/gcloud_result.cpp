/*
 * Picks the line that stands for a failure, searching trimmed, non-blank output from the end;
 * output with no such line gives an empty string.
 */
#include "data/services/gcloud/gcloud_result.h"

#include <QStringList>

QString GcloudResult::errorLine() const
{
    QStringList lines;
    for (const QString &line : output.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (it->startsWith(QStringLiteral("ERROR")))
            return *it;
    }
    return lines.isEmpty() ? QString() : lines.last();
}
