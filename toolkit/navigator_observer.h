#pragma once
// Hears a Navigator's stack changes (screen analytics, for one).

class Route;

class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    // previous: the route that was on top before, or null.
    virtual void didPush(Route *route, Route *previous) { (void)route, (void)previous; }
    // now: the route that is on top again.
    virtual void didPop(Route *route, Route *now) { (void)route, (void)now; }
};
