/*
 * Tags a surface with a pointer to a LarkColors member instead of a colour, so the tag stays valid
 * when the theme's actual colours change.
 */
#include "core/design/surface_token.h"

#include "toolkit/scope.h"

namespace {
// Being local to this file, the type makes of and mark the only way to this scope.
struct Surface {
    QColor LarkColors::*token = &LarkColors::canvas;
    bool operator==(const Surface &) const = default;
};
}  // namespace

namespace SurfaceToken {

QColor LarkColors::*of(const QWidget *widget)
{
    if (const Surface *found = Scope<Surface>::find(widget))
        return found->token;
    return &LarkColors::canvas;
}

void mark(QWidget *surface, QColor LarkColors::*token)
{
    Scope<Surface>::attach(surface, Surface{token});
}

}  // namespace SurfaceToken
