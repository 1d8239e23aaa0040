/*
 * Turns the screen metrics found for a widget, plus the bar values of the shell scope, into
 * breakpoints and page insets. Nothing is stored, so callers must ask again after a resize or
 * scope change.
 */
#include "presentation/page/lark_layout.h"

#include "presentation/page/lark_shell_scope.h"
#include "toolkit/screen_metrics.h"

namespace LarkLayout {

bool useSidebar(const QWidget *widget)
{
    const QSizeF size = ScreenMetrics::of(widget).size;
    return size.width() >= 720 && size.height() >= 480;
}

bool isWide(const QWidget *widget)
{
    return ScreenMetrics::of(widget).size.width() >= 720;
}

QMarginsF scrollPadding(const QWidget *widget, bool hasTabBar, qreal maxWidth)
{
    const ScreenMetrics metrics = ScreenMetrics::of(widget);
    const QMarginsF safe = metrics.padding;
    const qreal width = metrics.size.width();
    qreal gutter = isWide(widget) ? 32 : 16;
    // Compares total side space with both gutters: at width 1400 and maxWidth 1120, 280 exceeds
    // 64, so each gutter becomes 140.
    if (width - maxWidth > 2 * gutter)
        gutter = (width - maxWidth) / 2;
    const qreal bottomBar = hasTabBar && LarkShellScope::hasTabBarOf(widget) ? 104 : 24;
    return QMarginsF(safe.left() + gutter,
                     safe.top() + LarkShellScope::appBarHeightOf(widget) + 16,
                     gutter + safe.right(),
                     safe.bottom() + bottomBar);
}

} // namespace LarkLayout
