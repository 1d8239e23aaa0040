// The cloud CLI's command tree and the completer. Any tree text gives a completer or none; any
// typed line, history and project list give at most 8 offers (2 from the history), none of which
// would leave the line as it is.
#include "data/services/gcloud/gcloud_completer.h"
#include "fuzz_support.h"

namespace {

QString rightTrimmed(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Parts between NUL bytes: the tree's text, then typed lines; lines after the first go to the
    // history too, and words of the last line are the project ids.
    const QList<QByteArray> parts = larkfuzz::parts(larkfuzz::bytes(data, size));
    const std::shared_ptr<const GcloudCompleter> completer = GcloudCompleter::parseTree(QString::fromUtf8(parts.value(0)));
    if (!completer)
        return 0;
    QStringList lines;
    for (qsizetype i = 1; i < parts.size(); ++i)
        lines << QString::fromUtf8(parts[i]);
    if (lines.isEmpty())
        lines << QString();
    const QStringList history = lines.mid(1);
    const QStringList projects = lines.last().split(u' ', Qt::SkipEmptyParts);

    for (const QString &line : std::as_const(lines)) {
        const QList<GcloudCompletion> offers = completer->complete(line, history, projects);
        FUZZ_CHECK(offers.size() <= GcloudCompleter::maxOffers, line);
        int fromHistory = 0;
        for (const GcloudCompletion &offer : offers) {
            FUZZ_CHECK(rightTrimmed(offer.insert) != rightTrimmed(line), line + QStringLiteral(" -> ") + offer.insert);
            if (offer.kind == GcloudCompletionKind::history) {
                ++fromHistory;
                FUZZ_CHECK(history.contains(offer.insert), offer.insert);
            }
        }
        FUZZ_CHECK(fromHistory <= 2, line);
        if (line.trimmed().isEmpty())
            FUZZ_CHECK(offers.isEmpty(), line);
    }
    return 0;
}
