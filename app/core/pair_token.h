#pragma once

#include <QString>

#include <optional>

// A device-pairing token read from pasted text or a pairing link; none when the text carries none.
// It lives here so that link parsing needs nothing above core; the push service hands it on.
std::optional<QString> readPairToken(const QString &text);
