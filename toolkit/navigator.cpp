/*
 * Keeps a stack of pages, each in its own RouteHost, and hands every pushed route's result back as
 * an awaitable task. Live routes sit in m_routes with the top last; a popped or replaced one moves
 * to m_leaving until its host reports through exited(), which frees it. entered() and exited() are
 * where a transition ends, and both recompute which hosts are visible. Focus is remembered when a
 * page is covered, restored when it is uncovered, and pulled back if a covered page grabs it.
 */
#include "toolkit/navigator.h"

#include <QKeyEvent>

#include "toolkit/focus_handover.h"
#include "toolkit/route_host.h"
#include "toolkit/scope.h"

#include <QApplication>
#include <algorithm>

namespace {
// A widget counts as inside itself; null on either side gives false.
bool navigatorIsInside(const QWidget *w, const QWidget *ancestor)
{
    return w && ancestor && (w == ancestor || ancestor->isAncestorOf(w));
}

// A page takes focus when it shows, unless the user is working outside this navigator (a nested
// navigator beside a sidebar whose row opened the page keeps focus on that row).
bool focusIsOurs(const QWidget *navigator)
{
    const QWidget *focus = QApplication::focusWidget();
    return !focus || navigatorIsInside(focus, navigator);
}
}  // namespace

Navigator::Navigator(QWidget *parent) : QWidget(parent)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { guardFocus(now); });
}

Navigator::~Navigator()
{
    // Child hosts die after this body; focus changes then must not reach guardFocus.
    disconnect(qApp, nullptr, this, nullptr);
    // Whatever is still open completes with an empty QVariant.
    for (auto &r : m_routes)
        finish(r.get(), QVariant());
    for (auto &r : m_leaving)
        finish(r.get(), QVariant());
}

QWidget *Navigator::build(Route &route)
{
    if (!route.m_builder)
        return new QWidget;
    // The page is placed here right after: built reading this place's look and language, it is
    // not built again when it gets there.
    ScopeTree::Adoption adoption(this);
    return route.m_builder();
}

// Also completes the routes this one replaced. If B replaced A and C replaced B, C carries the
// results of A and B, and popping C with 5 completes all three with 5. The route's own result
// comes last because it takes the value by move.
void Navigator::finish(Route *route, QVariant result)
{
    for (const Completion<QVariant> &inherited : route->m_inherited)
        inherited.complete(result);
    route->m_result.complete(std::move(result));
}

QCoro::Task<QVariant> Navigator::push(std::unique_ptr<Route> route)
{
    // Taken now, because the route is moved into the stack below. This is a plain function, not a
    // coroutine: the page is already up when the caller gets the task.
    Completion<QVariant> result = route->m_result;
    Route *previous = currentRoute();
    if (previous && previous->m_host) {
        // Saved before the new page is built and shown, which may move focus. Focus outside the
        // previous page is saved as null.
        QWidget *focus = QApplication::focusWidget();
        saveFocus(previous, navigatorIsInside(focus, previous->m_host) ? focus : nullptr);
    }
    QWidget *content = build(*route);
    route->m_content = content;
    route->m_navigator = this;
    Route *raw = route.get();
    raw->m_host = new RouteHost(raw, content, this);
    m_routes.push_back(std::move(route));
    const bool animate = previous != nullptr && !instant();
    // Asked before anything is shown or hidden, since that can itself move focus.
    const bool takeFocus = focusIsOurs(this);
    raw->m_host->enter(animate);
    if (takeFocus)
        raw->m_host->focusPage();
    updateVisibility();
    // Looping over a copy lets an observer add or remove observers from inside the call.
    for (NavigatorObserver *o : QList<NavigatorObserver *>(m_observers))
        o->didPush(raw, previous);
    emit stackChanged();
    return result.wait();
}

QCoro::Task<QVariant> Navigator::replace(std::unique_ptr<Route> route)
{
    if (m_routes.empty())
        return push(std::move(route));
    Completion<QVariant> result = route->m_result;
    std::unique_ptr<Route> old = std::move(m_routes.back());
    m_routes.pop_back();
    Route *oldRaw = old.get();
    // The old route is not completed here: its result, and those it had inherited, wait for the
    // new route to finish.
    route->m_inherited = std::exchange(oldRaw->m_inherited, {});
    route->m_inherited.append(oldRaw->m_result);

    QWidget *content = build(*route);
    route->m_content = content;
    route->m_navigator = this;
    Route *raw = route.get();
    raw->m_host = new RouteHost(raw, content, this);
    const bool takeFocus = focusIsOurs(this);
    // The old page stays beneath, untouchable, until the new one is fully in.
    RouteHost *oldHost = oldRaw->m_host;
    oldHost->setAttribute(Qt::WA_TransparentForMouseEvents);
    // m_leaving owns the old route during the transition, and exited() looks for it there.
    m_leaving.push_back(std::move(old));
    m_routes.push_back(std::move(route));
    m_replacing.emplace_back(raw->m_host, oldHost);
    raw->m_host->enter(true);
    if (takeFocus)
        raw->m_host->focusPage();
    // For an enter() that settled at once. If the pair has already been dropped, this finds
    // nothing and does no harm.
    if (raw->m_host->isSettled())
        dropReplaced(raw->m_host);
    updateVisibility();
    for (NavigatorObserver *o : QList<NavigatorObserver *>(m_observers))
        o->didPush(raw, oldRaw);
    emit stackChanged();
    return result.wait();
}

// The pair is erased before exited() runs, because exited() calls back here for pages the old one
// had itself replaced. With B over A and C over B, C settling removes B and then A.
void Navigator::dropReplaced(RouteHost *incoming)
{
    auto it = std::find_if(m_replacing.begin(), m_replacing.end(),
                           [incoming](const auto &pair) { return pair.first == incoming; });
    if (it == m_replacing.end())
        return;
    RouteHost *old = it->second;
    m_replacing.erase(it);
    exited(old);
}

// Does not ask m_willPop; maybePop() does.
bool Navigator::pop(QVariant result)
{
    if (!canPop())
        return false;
    popTop(std::move(result));
    return true;
}

bool Navigator::maybePop(QVariant result)
{
    if (!canPop())
        return false;
    Route *top = currentRoute();
    // True although the page stays: the request was handled, so the caller should not act on it
    // further.
    if (top->m_willPop && !top->m_willPop())
        return true;
    popTop(std::move(result));
    return true;
}

void Navigator::popToFirst()
{
    while (canPop())
        popTop(QVariant());
}

// Removes the unbroken run of pages just above index, without finishing them, so their results
// stay pending for adopt(). With page, page, page, dialog and index 0, the middle two are taken
// and the first page and the dialog remain. An index that names no route takes nothing.
std::vector<std::unique_ptr<Route>> Navigator::takePagesAbove(int index)
{
    std::vector<std::unique_ptr<Route>> taken;
    if (index < 0 || index >= int(m_routes.size()))
        return taken;
    auto first = m_routes.begin() + index + 1;
    auto last = std::find_if(first, m_routes.end(),
                             [](const std::unique_ptr<Route> &r) { return r->kind() != RouteKind::Page; });
    if (first == last)
        return taken;
    Route *top = m_routes.back().get();
    // Decided while the route pointers are still in place; the loop below empties them.
    const bool topMoves = top == (last - 1)->get();
    // Where the user was on the top page they take along: focus goes back there once adopted.
    QWidget *focus = QApplication::focusWidget();
    Route *carried = (last - 1)->get();
    saveFocus(carried, navigatorIsInside(focus, carried->m_host) ? focus : nullptr);
    for (auto it = first; it != last; ++it) {
        // Out of this navigator's tree: the hosts outlive it when it goes next.
        (*it)->m_host->hide();
        (*it)->m_host->setParent(nullptr);
        taken.push_back(std::move(*it));
    }
    // The moved-out entries must go before updateVisibility(), which reads every route's host.
    m_routes.erase(first, last);
    updateVisibility();
    if (topMoves) {
        for (NavigatorObserver *o : QList<NavigatorObserver *>(m_observers))
            o->didPop(top, currentRoute());
    }
    emit stackChanged();
    return taken;
}

void Navigator::adopt(std::vector<std::unique_ptr<Route>> routes, int index)
{
    if (routes.empty())
        return;
    // -1 inserts at the bottom and a too large index means the top: with three routes, 9 becomes
    // 2.
    index = std::clamp(index, -1, int(m_routes.size()) - 1);
    Route *previousTop = currentRoute();
    const bool onTop = index == int(m_routes.size()) - 1;
    auto at = m_routes.begin() + index + 1;
    for (auto &r : routes) {
        r->m_navigator = this;
        r->m_host->moveTo(this);
        r->m_host->enter(false);
        // insert() may move the storage, so the position is taken from its return value; stepping
        // past it keeps the given order.
        at = m_routes.insert(at, std::move(r)) + 1;
    }
    // Stacked as the list says: what lay above the insertion point stays above.
    for (auto &r : m_routes)
        r->m_host->raise();
    updateVisibility();
    // The spot saved by takePagesAbove() is tried first, then the page's default.
    if (onTop && focusIsOurs(this)) {
        if (QWidget *back = focusToRestore(currentRoute()))
            back->setFocus(Qt::OtherFocusReason);
        else
            currentRoute()->m_host->focusPage();
    }
    if (onTop) {
        for (NavigatorObserver *o : QList<NavigatorObserver *>(m_observers))
            o->didPush(currentRoute(), previousTop);
    }
    emit stackChanged();
}

// Needs a non-empty stack. The result completes before the exit animation starts, so waiting
// callers are not held up by it.
void Navigator::popTop(QVariant result)
{
    std::unique_ptr<Route> leaving = std::move(m_routes.back());
    m_routes.pop_back();
    Route *raw = leaving.get();
    Route *now = currentRoute();
    m_leaving.push_back(std::move(leaving));
    finish(raw, std::move(result));

    const bool takeFocus = focusIsOurs(this);
    // The page beneath must be visible again before focusToRestore(), which rejects hidden
    // widgets.
    updateVisibility();
    raw->m_host->exit();
    if (now && now->m_host && takeFocus) {
        if (QWidget *back = focusToRestore(now))
            back->setFocus(Qt::OtherFocusReason);
        else
            now->m_host->focusPage();
    }
    for (NavigatorObserver *o : QList<NavigatorObserver *>(m_observers))
        o->didPop(raw, now);
    emit stackChanged();
}

// Remembers the focused widget and its ancestors below the page, nearest first: for a button in a
// row in a list, the row and then the list. A null focus clears both.
void Navigator::saveFocus(Route *route, QWidget *focus)
{
    route->m_savedFocus = focus;
    route->m_savedAbove.clear();
    const QWidget *page = route->m_content;
    if (!focus || !page)
        return;
    for (QWidget *w = focus->parentWidget(); w && w != page && page->isAncestorOf(w); w = w->parentWidget())
        route->m_savedAbove.append(w);
}

// Null means there is nothing to go back to, and callers then use focusPage().
QWidget *Navigator::focusToRestore(const Route *route)
{
    const QWidget *host = route->m_host;
    QWidget *saved = route->m_savedFocus;
    if (saved && saved->isVisible() && saved->isEnabled() && navigatorIsInside(saved, host))
        return saved;
    // Rebuilt away, hidden or disabled meanwhile: the first control of the nearest part of the page
    // still there (the same list or section), not the page's first control.
    for (const QPointer<QWidget> &up : route->m_savedAbove) {
        if (up && up->isVisible() && navigatorIsInside(up, host)) {
            if (QWidget *stop = FocusHandover::firstStop(up))
                return stop;
        }
    }
    return nullptr;
}

// Checks the navigators around view from the inside out. Top routes are skipped because their
// focus is live, not saved.
bool Navigator::holdsSavedFocus(const QWidget *view)
{
    for (Navigator *nav = Navigator::of(view); nav; nav = Navigator::of(ScopeTree::parentOf(nav))) {
        for (const auto &r : nav->m_routes) {
            if (r.get() != nav->currentRoute() && navigatorIsInside(r->m_savedFocus, view))
                return true;
        }
    }
    return false;
}

// Saving again also records the ancestors of the new widget, so it should already sit in its page
// when this is called.
void Navigator::moveSavedFocus(const QWidget *from, QWidget *to)
{
    for (Navigator *nav = Navigator::of(from); nav; nav = Navigator::of(ScopeTree::parentOf(nav))) {
        for (const auto &r : nav->m_routes) {
            if (r.get() != nav->currentRoute() && navigatorIsInside(r->m_savedFocus, from))
                saveFocus(r.get(), to);
        }
    }
}

QList<Route *> Navigator::routes() const
{
    QList<Route *> out;
    for (const auto &r : m_routes)
        out.append(r.get());
    return out;
}

void Navigator::addObserver(NavigatorObserver *observer)
{
    if (!m_observers.contains(observer))
        m_observers.append(observer);
}

void Navigator::removeObserver(NavigatorObserver *observer)
{
    m_observers.removeAll(observer);
}

// A navigator is its own answer, so walking outward has to continue from its parent or it would
// never end.
Navigator *Navigator::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = ScopeTree::parentOf(w)) {
        if (auto *n = qobject_cast<Navigator *>(const_cast<QWidget *>(w)))
            return n;
    }
    return nullptr;
}

Navigator *Navigator::rootOf(const QWidget *widget)
{
    Navigator *root = nullptr;
    for (const QWidget *w = widget; w; w = ScopeTree::parentOf(w)) {
        if (auto *n = qobject_cast<Navigator *>(const_cast<QWidget *>(w)))
            root = n;
    }
    return root;
}

// True also when the page refuses to close, since the key has been used. When nothing can be
// popped the event is left alone.
bool Navigator::popOnEscape(QWidget *page, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    Navigator *nav = Navigator::of(page);
    if (!nav || !nav->canPop())
        return false;
    event->accept();
    nav->maybePop();
    return true;
}

void Navigator::resizeEvent(QResizeEvent *)
{
    for (auto &r : m_routes)
        r->m_host->setGeometry(rect());
    // Leaving pages are still on screen during their animation, so they follow the size too.
    for (auto &r : m_leaving)
        r->m_host->setGeometry(rect());
}

void Navigator::entered(RouteHost *host)
{
    dropReplaced(host);
    updateVisibility();
    Route *top = currentRoute();
    if (top && top->m_host == host && isVisible() && focusIsOurs(this)) {
        QWidget *focus = QApplication::focusWidget();
        // Focus already on a control in the page is kept; focus on the host itself still has to
        // move inward, and navigatorIsInside() alone would count it as inside.
        if (!focus || focus == host || !navigatorIsInside(focus, host))
            host->focusPage();
    }
}

void Navigator::exited(RouteHost *leavingHost)
{
    auto it = std::find_if(m_leaving.begin(), m_leaving.end(),
                           [leavingHost](const auto &r) { return r->m_host == leavingHost; });
    if (it == m_leaving.end())
        return;
    // A replacement that leaves before it was fully in takes the page it replaced along.
    dropReplaced(leavingHost);
    // Searched again because dropReplaced() may have erased from m_leaving and made the first
    // iterator stale.
    it = std::find_if(m_leaving.begin(), m_leaving.end(),
                      [leavingHost](const auto &r) { return r->m_host == leavingHost; });
    if (it == m_leaving.end())
        return;
    std::unique_ptr<Route> gone = std::move(*it);
    m_leaving.erase(it);
    // The host is still inside its own animation callback: it goes later, and the route with it.
    RouteHost *host = gone->m_host;
    host->hide();
    // Ownership passes from the unique_ptr to the host, so the route stays valid until the
    // deferred delete.
    gone.release()->setParent(host);
    host->deleteLater();
    updateVisibility();
}

// Walks from the top down. With A, B and a non-opaque dialog on top, the dialog and B show and A
// is hidden once B has settled; while B is still moving, A stays visible beneath it.
void Navigator::updateVisibility()
{
    // Routes below a fully shown opaque route are hidden: they take no input and no focus.
    bool covered = false;
    for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
        RouteHost *host = (*it)->m_host;
        host->setVisible(!covered);
        if ((*it)->isOpaque() && host->isSettled())
            covered = true;
    }
}

// Acts only on focus inside a covered route. Leaving pages are not in m_routes, so focus there is
// left alone.
void Navigator::guardFocus(QWidget *now)
{
    if (!now || m_routes.size() < 2 || !navigatorIsInside(now, this))
        return;
    Route *top = currentRoute();
    if (navigatorIsInside(now, top->m_host))
        return;
    for (auto &r : m_routes) {
        if (r.get() != top && navigatorIsInside(now, r->m_host)) {
            // A covered route took focus (a tab, a click through a gap): hand it back to the top.
            top->m_host->focusPage();
            return;
        }
    }
}
