#pragma once
// The context getter for the colour tokens.

#include "core/design/lark_colors.h"

#include <functional>

class QWidget;

// The LarkColors of the theme in scope, or the light palette when the theme carries none.
// A View repaints on theme changes already; a plain widget can follow them with followTheme.
LarkColors lark(const QWidget *widget);

// Calls back whenever the theme in scope above the widget changes (lives as long as the widget).
void followTheme(QWidget *widget, std::function<void()> onChange);
