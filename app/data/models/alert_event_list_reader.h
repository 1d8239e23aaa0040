#pragma once
// Reads a stored list of events straight from its text, without a JSON document in between: every
// history is read at each start, and building the document cost most of that time.

#include "data/models/alert_event.h"

#include <QList>
#include <QStringView>
#include <optional>
#include <utility>

namespace AlertEventListReader {

// The events of a JSON list, each read as AlertEvent::fromJson reads it; an element that is not an
// object, or that fromJson would refuse, is skipped. None when the text is not a well-formed list,
// or holds something left to the general JSON reader (an unusual number, an escaped surrogate, a
// field given twice, deep nesting, ...): the caller then reads it that way. tookNow, when given, tells
// whether a kept event had no readable time and so took the moment of reading.
std::optional<QList<AlertEvent>> read(QStringView text, bool *tookNow = nullptr);

// Where each event of a read stood in its text: the start and length of its element.
using Places = QList<std::pair<qsizetype, qsizetype>>;

// A read kept for the next one. A history changes by a few events at a time, so a read of its new
// text takes the event of every element that stands unchanged in the earlier text as it was read
// then, rather than reading it again (which builds its local times and texts anew). Only for an
// earlier read in which no event took the moment of reading.
struct Earlier {
    QStringView text;
    const QList<AlertEvent> &events;
    const Places &places;
};

// As read above; `places`, when given, receives where each event stood, for a later read.
std::optional<QList<AlertEvent>> read(QStringView text, bool *tookNow, const Earlier *earlier, Places *places);

}  // namespace AlertEventListReader
