#pragma once
// Turns the root navigator's page changes into screen views: the tab for the first page, else the
// route's name, else the first view type named like a screen in the page.

#include "toolkit/navigator_observer.h"

#include <QString>
#include <optional>

class QWidget;

class ScreenObserver : public NavigatorObserver {
public:
    void didPush(Route *route, Route *previous) override;
    void didPop(Route *route, Route *now) override;

    // The first view under the page (itself included, depth first, down to 60 levels below it) whose
    // type name ends in Screen, Page, Tab or App and does not begin with "_".
    static std::optional<QString> screenName(const QWidget *content);
    // A widget's C++ type name without namespace and type arguments.
    static QString typeName(const QWidget *widget);

    static constexpr int kMaxDepth = 60;

private:
    void log(Route *route);
};
