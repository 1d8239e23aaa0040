#pragma once
// Text whose lines break at spaces only: ids, addresses, commands and names read whole, never split
// after a hyphen, slash or dot inside them.

#include <QString>

// The text with a word joiner between the characters of every word (whole characters only), so a
// line layout finds no break inside a word. Shown, not stored: copies take the text as given.
QString holdWordsTogether(const QString &text);
// The text as given: the joiners dropped (and held hyphens back to plain ones).
QString releaseWords(QString text);
