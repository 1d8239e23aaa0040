#pragma once
// What the shell tells the pages below it: whether a tab bar and how tall an app bar overlay them.

#include <QWidget>
#include <functional>

struct LarkShellScopeValue {
    bool hasTabBar = true;
    qreal appBarHeight = 44;
    bool operator==(const LarkShellScopeValue &) const = default;
};

class LarkShellScope {
public:
    // Places the scope on the subtree at widget (replacing an earlier one there).
    static void attach(QWidget *widget, bool hasTabBar, qreal appBarHeight);
    static void detach(QWidget *widget);

    // The nearest scope's values; true and 44 when there is no scope.
    static bool hasTabBarOf(const QWidget *widget);
    static qreal appBarHeightOf(const QWidget *widget);
    // The nearest scope, or null.
    static const LarkShellScopeValue *find(const QWidget *widget);

    // Calls back when the nearest scope's values change (not when only the child changes).
    static void listen(QWidget *widget, std::function<void()> callback);
};
