#pragma once
// The brief that asks an AI coding agent to build the whole tracker app on its design system: the
// stack, the shell and each screen with its figures, behaviour and tests, in Markdown. Copied to the
// clipboard unchanged, byte for byte; never shown.

#include <QString>

// The whole brief; every line ends in a line feed, the last one too.
const QString &emberTideAppPrompt();
