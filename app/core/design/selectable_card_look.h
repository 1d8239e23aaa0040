#pragma once
// The look shared by the option and grid cards: canvas box, radius 24, border from line (1) to ink (2).

#include <QtGlobal>

class QPainter;
class Tappable;

namespace SelectableCardLook {

inline constexpr qreal kRadius = 24;

// selected: 0 unselected .. 1 selected, as animated. Hover and press tint only a tappable card.
void paint(QPainter &p, const Tappable &card, double selected);

}  // namespace SelectableCardLook
