#pragma once
// Reads a stored list of events straight from its text, without a JSON document in between: every
// history is read at each start, and building the document cost most of that time.

#include "data/models/alert_event.h"

#include <QList>
#include <QStringView>
#include <optional>

namespace AlertEventListReader {

// The events of a JSON list, each read as AlertEvent::fromJson reads it; an element that is not an
// object, or that fromJson would refuse, is skipped. None when the text is not a well-formed list,
// or holds something left to the general JSON reader (an unusual number, an escaped surrogate, a
// field given twice, deep nesting, ...): the caller then reads it that way. tookNow, when given, tells
// whether a kept event had no readable time and so took the moment of reading.
std::optional<QList<AlertEvent>> read(QStringView text, bool *tookNow = nullptr);

}  // namespace AlertEventListReader
