#pragma once
// The theme's filled input look (fill, radius 18, focused border ink of width 2) for text fields.

#include "core/design/lark_colors.h"
#include "toolkit/text_field.h"

// Callers add their own font size and height.
TextFieldStyle larkInputStyle(const LarkColors &c);
