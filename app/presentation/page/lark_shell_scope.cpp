/*
 * Wraps the generic Scope for one value type, so that pages can read the shell's bars without
 * knowing the shell. Both getters go through find on each call and keep no copy.
 */
#include "presentation/page/lark_shell_scope.h"

#include "toolkit/scope.h"

void LarkShellScope::attach(QWidget *widget, bool hasTabBar, qreal appBarHeight)
{
    Scope<LarkShellScopeValue>::attach(widget, LarkShellScopeValue{hasTabBar, appBarHeight});
}

void LarkShellScope::detach(QWidget *widget)
{
    Scope<LarkShellScopeValue>::detach(widget);
}

const LarkShellScopeValue *LarkShellScope::find(const QWidget *widget)
{
    return Scope<LarkShellScopeValue>::find(widget);
}

bool LarkShellScope::hasTabBarOf(const QWidget *widget)
{
    const LarkShellScopeValue *value = find(widget);
    // The fallbacks here and in appBarHeightOf repeat the defaults of LarkShellScopeValue; change
    // them together.
    return value ? value->hasTabBar : true;
}

qreal LarkShellScope::appBarHeightOf(const QWidget *widget)
{
    const LarkShellScopeValue *value = find(widget);
    return value ? value->appBarHeight : 44;
}

void LarkShellScope::listen(QWidget *widget, std::function<void()> callback)
{
    Scope<LarkShellScopeValue>::listen(widget, std::move(callback));
}
