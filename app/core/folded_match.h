// Whether a text holds a needle, compared without case. For the catalog's and skills' search, which
// runs over every entry on each keystroke: QString::contains with Qt::CaseInsensitive sets up a
// folded matcher per call, most of a search's time for needles longer than one character.
#pragma once

#include <QString>
#include <QStringView>

namespace FoldedMatch {
// The needle as contains() wants it: trimmed and case-folded.
QString needle(const QString &query);
// True when the case-folded text holds the folded needle; an empty needle is in every text.
bool contains(QStringView text, QStringView foldedNeedle);
}  // namespace FoldedMatch
