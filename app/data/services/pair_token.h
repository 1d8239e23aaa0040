#pragma once
// Extracts a device-pairing token from pasted text: the token itself or a whole pairing link.

#include <QString>
#include <optional>

// The trimmed text when it begins with "pair_"; else the "t" of the text read as a link when
// that begins with "pair_"; else none. Never fails.
std::optional<QString> pairTokenFrom(const QString &text);
