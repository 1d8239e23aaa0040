/*
 * Reports a screen view when a page route is pushed, and for the route uncovered when a page is
 * popped. Both callbacks end in log(), which reports at once if the tab or route name will do, and
 * otherwise waits for a paint and searches the content's widgets. Reports are started without
 * being awaited, so navigation does not wait for them.
 */
#include "core/screen_observer.h"

#include "core/analytics.h"
#include "core/error_hooks.h"
#include "toolkit/frame_callbacks.h"
#include "toolkit/navigator.h"
#include "toolkit/route.h"
#include "toolkit/scope.h"

#include <QPointer>
#include <QRegularExpression>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {
// Depth first, pre-order; a branch is not followed below the depth limit.
void findName(const QWidget *widget, int depth, std::optional<QString> &found)
{
    // A name already found also ends the callers' loops over the remaining siblings, so the first
    // match wins.
    if (found || depth > ScreenObserver::kMaxDepth)
        return;
    static const QRegularExpression suffix(QStringLiteral("(Screen|Page|Tab|App)$"));
    const QString name = ScreenObserver::typeName(widget);
    if (!name.startsWith(QLatin1Char('_')) && suffix.match(name).hasMatch()) {
        found = name;
        return;
    }
    for (QWidget *child : ScopeTree::childrenOf(widget))
        findName(child, depth + 1, found);
}
}  // namespace

void ScreenObserver::didPush(Route *route, Route *) { log(route); }

void ScreenObserver::didPop(Route *route, Route *now)
{
    // Closing a route that is not a page, such as a dialog, reports nothing: the page under it was
    // not left.
    if (route && route->isPageRoute() && now)
        log(now);
}

void ScreenObserver::log(Route *route)
{
    if (!Analytics::enabled || !route || !route->isPageRoute())
        return;
    // Tested before the name, so the first route counts as the current tab even when it has a
    // name.
    if (route->isFirst()) {
        ErrorHooks::runUnawaited(Analytics::screen(Analytics::currentTab));
        return;
    }
    if (!route->name().isEmpty() && route->name() != QLatin1String("/")) {
        ErrorHooks::runUnawaited(Analytics::screen(route->name()));
        return;
    }
    QWidget *content = route->content();
    if (!content)
        return;
    // The page's own views exist only once it has been drawn.
    afterNextPaint(content, [page = QPointer<QWidget>(content)] {
        // The content may be destroyed before the paint; the QPointer is then null.
        if (!page)
            return;
        if (const std::optional<QString> name = screenName(page))
            ErrorHooks::runUnawaited(Analytics::screen(*name));
    });
}

std::optional<QString> ScreenObserver::screenName(const QWidget *content)
{
    if (!content)
        return std::nullopt;
    std::optional<QString> found;
    findName(content, 0, found);
    return found;
}

QString ScreenObserver::typeName(const QWidget *widget)
{
    // Dereferencing makes typeid give the widget's dynamic class, not QWidget; the pointer must
    // not be null.
    const char *mangled = typeid(*widget).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : mangled);
    // The demangler allocates with malloc; freeing null after a failure does nothing.
    std::free(demangled);
    // Type arguments go first: in "ListPage<ns::Item>" the last "::" would otherwise leave
    // "Item>".
    name = name.left(name.indexOf(QLatin1Char('<')) < 0 ? name.size() : name.indexOf(QLatin1Char('<')));
    // Qualifiers are no part of a type's own name ("(anonymous namespace)::HomeTab" is HomeTab).
    const int colons = name.lastIndexOf(QStringLiteral("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}
