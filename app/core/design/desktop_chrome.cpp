#include "core/design/desktop_chrome.h"

#include "core/design/lark_theme_x.h"
#include "toolkit/scope.h"

#include <QWidget>
#include <algorithm>

namespace {

struct ChromeIconColor {
    QColor color;
    bool operator==(const ChromeIconColor &) const = default;
};

}  // namespace

namespace DesktopChrome {

int windowButtonsRoom(const QWidget *widget, int y)
{
    const QWidget *win = widget ? widget->window() : nullptr;
    if (!win || win == widget || !win->property(kWindowButtonsProperty).toBool())
        return 0;
    const QPoint at = widget->mapTo(win, QPoint(0, 0));
    if (at.y() + y >= kWindowButtonsBand)
        return 0;
    const bool rtl = widget->layoutDirection() == Qt::RightToLeft;
    const int fromLeadingEdge = rtl ? win->width() - (at.x() + widget->width()) : at.x();
    return std::max(0, kWindowButtonsInset - fromLeadingEdge);
}

QString shortcut(const QString &key)
{
    // On Linux the primary modifier is Ctrl, and desktop menus write it out as "Ctrl+K" rather
    // than with a symbol; the bindings use the same key (Meta stands where the Mac has Control).
    return QStringLiteral("Ctrl+") + key;
}

QMargins logicalMargins(const QWidget *widget, int leading, int top, int trailing, int bottom)
{
    if (widget && widget->layoutDirection() == Qt::RightToLeft)
        return QMargins(trailing, top, leading, bottom);
    return QMargins(leading, top, trailing, bottom);
}

QColor iconColorOf(const QWidget *widget)
{
    if (const ChromeIconColor *found = Scope<ChromeIconColor>::find(widget))
        return found->color;
    return lark(widget).ink;
}

void setIconColor(QWidget *widget, const QColor &color)
{
    Scope<ChromeIconColor>::attach(widget, ChromeIconColor{color});
}

}  // namespace DesktopChrome
