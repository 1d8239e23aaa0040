/*
 * Filters the text in place and reports it acceptable whatever was dropped.
 */
#include "toolkit/char_filter.h"

CharFilter::CharFilter(Accept accept, QObject *parent) : QValidator(parent), m_accept(std::move(accept)) {}

QValidator::State CharFilter::validate(QString &input, int &pos) const
{
    QString kept;
    kept.reserve(input.size());
    // Steps back once per character dropped before the cursor: keeping digits, "a1b2" at 3 becomes
    // "12" at 1.
    int newPos = pos;
    for (int i = 0; i < input.size(); ++i) {
        if (m_accept(input.at(i)))
            kept.append(input.at(i));
        else if (i < pos)
            --newPos;
    }
    input = kept;
    pos = std::clamp(newPos, 0, int(kept.size()));
    return Acceptable;
}
