#pragma once
// A stack of routes shown one above the other; pushes are awaitable for the popped result.

#include "toolkit/navigator_observer.h"
#include "toolkit/route.h"

#include <QList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <utility>
#include <qcoro/qcorotask.h>
#include <vector>

class QKeyEvent;

class Navigator : public QWidget {
    Q_OBJECT
    static inline int s_instant = 0;

public:
    explicit Navigator(QWidget *parent = nullptr);
    // Routes still waiting for a result complete with an empty one.
    ~Navigator() override;

    // While one lives, pushes anywhere show at once, without their transition: the page
    // a launch link opens is the first thing the user sees after the first frame.
    class Instant {
    public:
        Instant() { ++s_instant; }
        ~Instant() { --s_instant; }
        Instant(const Instant &) = delete;
        Instant &operator=(const Instant &) = delete;
    };
    static bool instant() { return s_instant > 0; }

    // The first push shows at once; later ones play their transition. Completes with pop's result,
    // or an empty QVariant when the route goes without one (barrier, popToFirst, navigator gone).
    QCoro::Task<QVariant> push(std::unique_ptr<Route> route);
    // Puts the route in the top route's place: it comes in with its transition over the old page, which
    // then goes without one. The replaced route's awaited result completes when the new one is popped,
    // with its result. Without a route to replace it pushes. Completes like push.
    QCoro::Task<QVariant> replace(std::unique_ptr<Route> route);
    // Pops the top route; the first route never pops (returns false).
    bool pop(QVariant result = {});
    // Like pop, but asks the top route's willPop first; true when the request was handled.
    bool maybePop(QVariant result = {});
    bool canPop() const { return m_routes.size() > 1; }
    void popToFirst();
    // Hands the plain pages (RouteKind::Page) lying directly above the route at `index` over to
    // another navigator, bottom first; dialogs, sheets and other kinds stay, and so does anything
    // above the first one. Their awaited results complete when they are popped there.
    std::vector<std::unique_ptr<Route>> takePagesAbove(int index);
    // Puts routes taken from another navigator right above the route at `index`, in their order,
    // below whatever lies above it here. Focus that was on the top one goes back there.
    void adopt(std::vector<std::unique_ptr<Route>> routes, int index);

    Route *currentRoute() const { return m_routes.empty() ? nullptr : m_routes.back().get(); }
    QList<Route *> routes() const;
    int depth() const { return int(m_routes.size()); }

    // Not owned.
    void addObserver(NavigatorObserver *observer);
    void removeObserver(NavigatorObserver *observer);

    // The nearest navigator at or above the widget, or null.
    static Navigator *of(const QWidget *widget);
    // The outermost navigator above the widget, or null.
    static Navigator *rootOf(const QWidget *widget);
    // A pushed page's Esc (no modifiers): asks the page's navigator to pop when it can. True when the
    // key was taken; the page passes it on otherwise.
    static bool popOnEscape(QWidget *page, QKeyEvent *event);
    // Whether a covered page of a navigator above the view will give focus back inside it.
    static bool holdsSavedFocus(const QWidget *view);
    // A view that takes another's place in a covered page: focus comes back to `to` instead.
    static void moveSavedFocus(const QWidget *from, QWidget *to);

signals:
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class RouteHost;
    friend class Route;

    void popTop(QVariant result);
    // The route's page, built reading this navigator's scopes.
    QWidget *build(Route &route);
    static void finish(Route *route, QVariant result);
    void dropReplaced(RouteHost *incoming);
    void entered(RouteHost *host);
    void exited(RouteHost *host);
    void updateVisibility();
    void guardFocus(QWidget *now);
    static void saveFocus(Route *route, QWidget *focus);
    // Where focus goes back to when the route is uncovered; null for the page's first control.
    static QWidget *focusToRestore(const Route *route);

    std::vector<std::unique_ptr<Route>> m_routes;
    std::vector<std::unique_ptr<Route>> m_leaving;
    // Incoming host -> the host of the route it replaced, shown beneath until the new one is in.
    std::vector<std::pair<RouteHost *, RouteHost *>> m_replacing;
    QList<NavigatorObserver *> m_observers;
};
