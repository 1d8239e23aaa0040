/*
 * Cuts one typed line into words in a single pass, carrying the open quote and the word begun so
 * far from one character to the next. A line that ends inside a quote throws, so no partial list
 * is returned.
 */
#include "data/services/gcloud/split_command_line.h"

QStringList splitCommandLine(const QString &line)
{
    enum class Quote { none, single, double_ };
    QStringList words;
    QString word;
    bool started = false;
    Quote quote = Quote::none;
    const qsizetype size = line.size();

    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = line[i];
        if (quote == Quote::single) {
            if (c == u'\'')
                quote = Quote::none;
            else
                word += c;
            continue;
        }
        if (quote == Quote::double_) {
            if (c == u'"') {
                quote = Quote::none;
            } else if (c == u'\\' && i + 1 < size
                       && QStringView(u"\"\\$`").contains(line[i + 1])) {
                // Inside double quotes a backslash escapes only these four characters; before
                // anything else it falls to the branch below and stays in the word.
                word += line[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c == u'\'' ? Quote::single : Quote::double_;
            started = true; // so an empty pair of quotes still gives a word
        } else if (c == u'\\') {
            // A backslash that ends the line has nothing to escape and is kept as itself.
            word += i + 1 < size ? line[++i] : c;
            started = true;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (started) {
                words << word;
                word.clear();
                started = false;
            }
        } else {
            word += c;
            started = true;
        }
    }
    if (quote != Quote::none)
        throw CommandLineFormatError(QStringLiteral("Missing closing quote"));
    if (started)
        words << word;
    return words;
}
