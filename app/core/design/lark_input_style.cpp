#include "core/design/lark_input_style.h"

TextFieldStyle larkInputStyle(const LarkColors &c)
{
    TextFieldStyle s;
    s.fill = c.fill;
    s.border = Qt::transparent;
    s.borderWidth = 0;
    s.focusBorder = c.ink;
    s.focusBorderWidth = 2;
    s.radius = 18;
    s.text = c.ink;
    s.label = c.inkSubtle;
    s.focusLabel = c.inkSubtle;
    s.error = c.danger;
    return s;
}
