#pragma once
// The loan sample's design brief for an AI coding agent: tokens, type scale, shape, elevation, motion and
// the 25 components, in Markdown. Copied to the clipboard unchanged, byte for byte.

#include <QString>

// The whole brief; every line ends in a line feed, the last one too.
const QString &debtWiseDesignPrompt();
