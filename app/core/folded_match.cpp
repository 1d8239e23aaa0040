/*
 * Searches text without building a folded copy: each UTF-16 unit is folded as it is compared. The
 * needle must already have gone through needle().
 */
#include "core/folded_match.h"

namespace {
char16_t fold(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII skips the Unicode lookup: 'A' is 65 and becomes 97, 'a'.
    if (u < 0x80)
        return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
    return c.toCaseFolded().unicode();
}
}  // namespace

namespace FoldedMatch {

QString needle(const QString &query)
{
    return query.trimmed().toCaseFolded();
}

bool contains(QStringView text, QStringView foldedNeedle)
{
    const qsizetype n = foldedNeedle.size();
    if (n == 0)
        return true;
    const char16_t first = foldedNeedle[0].unicode();
    // For a needle longer than the text, last is negative and the loop never runs.
    for (qsizetype i = 0, last = text.size() - n; i <= last; ++i) {
        if (fold(text[i]) != first)
            continue;
        qsizetype j = 1;
        while (j < n && fold(text[i + j]) == foldedNeedle[j].unicode())
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

}  // namespace FoldedMatch
