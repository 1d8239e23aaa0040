#pragma once
// Layout breakpoints and the insets of every scrolling page.

#include <QMarginsF>
#include <QWidget>

namespace LarkLayout {

// The window (the size the widget lays out against) is at least 720 wide and 480 high.
bool useSidebar(const QWidget *widget);
// The window is at least 720 wide.
bool isWide(const QWidget *widget);
// Safe insets, a gutter (or a centred column maxWidth wide), and room for the bars above and below.
QMarginsF scrollPadding(const QWidget *widget, bool hasTabBar = true, qreal maxWidth = 1120);

} // namespace LarkLayout
