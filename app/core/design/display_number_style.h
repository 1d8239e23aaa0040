#pragma once
// The display number style: big tabular digits that the number controls and charts take with their own
// size and colour.

#include "core/design/text_style.h"

inline TextStyle displayNumberStyle()
{
    TextStyle s;
    s.size = 64;
    s.weight = 800;
    s.letterSpacing = -2.5;
    s.height = 1.0;
    s.tabularFigures = true;
    return s;
}
