/*
 * Builds the entries of a navigation stack and the painters that animate them. The factories set
 * what differs from the class defaults, such as timing, curve and barrier, and hand ownership to
 * the caller. The painters hold no state: they turn progress t into an opacity, offset and scale
 * for one shared helper, which draws the page's snapshot. The position queries ask the navigator
 * and answer false while there is none.
 */
#include "toolkit/route.h"

#include "toolkit/navigator.h"

namespace {
void paintShifted(QPainter &p, const QPixmap &page, const QRectF &rect, double opacity, QPointF offset, double scale)
{
    p.save();
    p.setOpacity(p.opacity() * std::clamp(opacity, 0.0, 1.0));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF c = rect.center();
    // Moving the centre to the origin and back makes the scale act around it: at 0.98, a rect 400
    // wide starting at 0 has its left edge drawn at 4.
    p.translate(c + offset);
    p.scale(scale, scale);
    p.translate(-c);
    p.drawPixmap(rect, page, QRectF(page.rect()));
    p.restore();
}
}  // namespace

void Transitions::fadeSlide(QPainter &p, const QPixmap &page, const QRectF &rect, double t)
{
    // The page comes in from the right by 8% of its width: 400 wide, it is 32 off at t = 0 and 16
    // off at half opacity at t = 0.5.
    paintShifted(p, page, rect, t, QPointF((1 - t) * rect.width() * 0.08, 0), 1.0);
}

void Transitions::fadeScale(QPainter &p, const QPixmap &page, const QRectF &rect, double t)
{
    paintShifted(p, page, rect, t, QPointF(), 0.98 + 0.02 * t);
}

void Transitions::fade(QPainter &p, const QPixmap &page, const QRectF &rect, double t)
{
    paintShifted(p, page, rect, t, QPointF(), 1.0);
}

void Transitions::slideUp(QPainter &p, const QPixmap &page, const QRectF &rect, double t)
{
    paintShifted(p, page, rect, 1.0, QPointF(0, (1 - t) * rect.height()), 1.0);
}

Route::Route(RouteKind kind, Builder builder) : m_kind(kind), m_builder(std::move(builder)) {}

std::unique_ptr<Route> Route::page(Builder builder, QString name)
{
    std::unique_ptr<Route> r(new Route(RouteKind::Page, std::move(builder)));
    r->m_name = std::move(name);
    return r;
}

std::unique_ptr<Route> Route::fadeScale(Builder builder, std::chrono::milliseconds forward,
                                        std::chrono::milliseconds reverse, QString name)
{
    return custom(std::move(builder), CustomTransition{forward, reverse, Curves::easeOutCubic, Transitions::fadeScale, true},
                  std::move(name));
}

std::unique_ptr<Route> Route::fullScreenDialog(Builder builder, QString name)
{
    // Timing, curve, painter and opacity stay at the defaults, so it moves like a plain page and
    // differs only in kind.
    std::unique_ptr<Route> r(new Route(RouteKind::FullScreenDialog, std::move(builder)));
    r->m_name = std::move(name);
    return r;
}

std::unique_ptr<Route> Route::dialog(Builder builder, DialogOptions options)
{
    std::unique_ptr<Route> r(new Route(RouteKind::Dialog, std::move(builder)));
    r->m_opaque = false;
    r->m_forward = r->m_reverse = std::chrono::milliseconds(150);
    r->m_curve = Curves::easeOut;
    r->m_painter = Transitions::fade;
    r->m_barrierColor = options.barrierColor;
    r->m_barrierDismissible = options.barrierDismissible;
    return r;
}

std::unique_ptr<Route> Route::bottomSheet(Builder builder, SheetOptions options)
{
    std::unique_ptr<Route> r(new Route(RouteKind::BottomSheet, std::move(builder)));
    r->m_opaque = false;
    r->m_forward = std::chrono::milliseconds(250);
    r->m_reverse = std::chrono::milliseconds(200);
    r->m_curve = Curves::easeOutCubic;
    r->m_painter = Transitions::slideUp;
    r->m_barrierColor = options.barrierColor;
    r->m_barrierDismissible = options.barrierDismissible;
    // Kept whole because RouteHost later reads the size limits and surface style from it.
    r->m_sheet = options;
    return r;
}

std::unique_ptr<Route> Route::custom(Builder builder, CustomTransition transition, QString name)
{
    std::unique_ptr<Route> r(new Route(RouteKind::Custom, std::move(builder)));
    r->m_name = std::move(name);
    r->m_forward = transition.forward;
    r->m_reverse = transition.reverse;
    r->m_curve = transition.curve;
    r->m_painter = transition.painter;
    r->m_opaque = transition.opaque;
    return r;
}

bool Route::isFirst() const
{
    // The depth is checked before first(), which must not be called on an empty list.
    return m_navigator && m_navigator->depth() > 0 && m_navigator->routes().first() == this;
}

bool Route::isCurrent() const
{
    return m_navigator && m_navigator->currentRoute() == this;
}
