/*
 * Glues the characters of each word with joiners for layout, and undoes that to give plain text
 * back.
 */
#include "core/design/space_breaks.h"

#include <QTextBoundaryFinder>

namespace {
constexpr QChar kWordJoiner(0x2060);
constexpr QChar kNoBreakHyphen(0x2011);

bool breaksHere(QChar c)
{
    return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}
}  // namespace

QString holdWordsTogether(const QString &text)
{
    QString out;
    // At most one joiner goes in per character of the text, so twice its length is enough.
    out.reserve(text.size() * 2);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (graphemes.toNextBoundary() > 0) {
        const qsizetype to = graphemes.position();
        // Nothing goes before the first character or beside a space: "a-b c" gains two joiners,
        // one on each side of the hyphen.
        if (from > 0 && !breaksHere(text.at(from - 1)) && !breaksHere(text.at(from)))
            out += kWordJoiner;
        out += QStringView(text).mid(from, to - from);
        from = to;
    }
    return out;
}

QString releaseWords(QString text)
{
    text.remove(kWordJoiner);
    text.replace(kNoBreakHyphen, QLatin1Char('-'));
    return text;
}
