#pragma once
// The tracker sample's design brief for an AI coding agent: tokens, type scale, spacing, shape,
// elevation, motion and icons, the 19 components, the rules and what to deliver, in Markdown.
// Copied to the clipboard unchanged, byte for byte; never shown.

#include <QString>

// The whole brief; every line ends in a line feed, the last one too.
const QString &emberTideDesignPrompt();
