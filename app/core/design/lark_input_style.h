#pragma once
// The theme's filled input look (fill, radius 18, focused border ink of width 2) for text fields.

#include "core/design/lark_colors.h"
#include "toolkit/text_field.h"

class QWidget;

// Callers add their own font size and height.
TextFieldStyle larkInputStyle(const LarkColors &c);
// The same for a field placed in the tree: on a fill surface (a card) the fill would vanish and the
// field would read as text, so there it takes the canvas inside a line, as the secondary button does.
TextFieldStyle larkInputStyle(const LarkColors &c, const QWidget *field);
