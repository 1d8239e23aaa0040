/*
 * Builds text field styles from the theme colours, with a variant that adapts to the surface under
 * the field.
 */
#include "core/design/lark_input_style.h"

#include "core/design/surface_token.h"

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

TextFieldStyle larkInputStyle(const LarkColors &c, const QWidget *field)
{
    TextFieldStyle s = larkInputStyle(c);
    // On a fill surface the default fill would blend in, so canvas and a thin border are used.
    if (field && SurfaceToken::of(field) == &LarkColors::fill) {
        s.fill = c.canvas;
        s.border = c.line;
        s.borderWidth = 1;
    }
    return s;
}
