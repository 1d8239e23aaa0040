/*
 * Hosts one route's page and animates it in and out by painting a snapshot while the real page is
 * hidden. Entering grabs the page and runs the progress forward; on completion the snapshot is
 * dropped, the page is shown and the navigator is told. Leaving runs the same progress backwards
 * and reports to the navigator at the end, or at once when there is nothing to animate. The
 * settled and leaving flags decide what is painted, which status changes count and whether a press
 * may dismiss the route.
 */
#include "toolkit/route_host.h"

#include "toolkit/animation_controller.h"
#include "toolkit/navigator.h"
#include "toolkit/route.h"
#include "toolkit/scope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The sheet's own surface: background with rounded top corners and an optional drag handle.
class SheetFrame : public QWidget {
public:
    SheetFrame(const SheetOptions &options, QWidget *content, QWidget *parent) : QWidget(parent), m_options(options)
    {
        auto *layout = new QVBoxLayout(this);
        // The handle is drawn from y = 22 to 26, so 48 leaves 22 free below it as well as above.
        layout->setContentsMargins(0, options.dragHandle ? 48 : 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(content);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == ScopeChangeEvent::eventType() && m_options.restyle) {
            // The callback is copied out and put back because the assignment replaces all the
            // options: a result without a restyle of its own would otherwise end later updates.
            auto restyle = m_options.restyle;
            m_options = restyle(this);
            m_options.restyle = std::move(restyle);
            update();
        }
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        const qreal rad = m_options.topRadius;
        QPainterPath path;
        path.moveTo(r.left(), r.bottom() + 1);
        path.lineTo(r.left(), r.top() + rad);
        // Qt counts angles counter-clockwise from the right, so 180 with a sweep of -90 runs
        // clockwise from the left edge to the top.
        path.arcTo(QRectF(r.left(), r.top(), 2 * rad, 2 * rad), 180, -90);
        path.lineTo(r.right() + 1 - rad, r.top());
        path.arcTo(QRectF(r.right() + 1 - 2 * rad, r.top(), 2 * rad, 2 * rad), 90, -90);
        path.lineTo(r.right() + 1, r.bottom() + 1);
        path.closeSubpath();
        p.fillPath(path, m_options.background);
        if (m_options.dragHandle) {
            const QRectF handle(r.center().x() - 16, 22, 32, 4);
            p.setPen(Qt::NoPen);
            p.setBrush(m_options.handleColor);
            p.drawRoundedRect(handle, 2, 2);
        }
    }

private:
    SheetOptions m_options;
};

bool routeIsInside(const QWidget *w, const QWidget *ancestor)
{
    return w && ancestor && (w == ancestor || ancestor->isAncestorOf(w));
}

}  // namespace

RouteHost::RouteHost(Route *route, QWidget *content, Navigator *navigator)
    : QWidget(navigator), m_route(route), m_navigator(navigator)
{
    setFocusPolicy(Qt::ClickFocus);
    if (route->kind() == RouteKind::BottomSheet)
        m_body = new SheetFrame(route->sheet(), content, this);
    else {
        content->setParent(this);
        m_body = content;
    }
    m_progress = new AnimationController(route->forwardDuration(), this);
    m_progress->setReverseDuration(route->reverseDuration());
    m_progress->setCurve(route->curve());
    connect(m_progress, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Each end state counts only in its own direction: Completed is ignored once the route is
    // leaving, and Dismissed is ignored until then.
    connect(m_progress, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Completed && !m_leaving) {
            m_snapshot = QPixmap();
            m_settled = true;
            if (m_body) {
                m_body->show();
                layoutBody();
            }
            m_navigator->entered(this);
        } else if (status == AnimationStatus::Dismissed && m_leaving) {
            m_navigator->exited(this);
        }
    });
    setGeometry(navigator->rect());
    // A hidden widget gets its resize event only when shown, so the body is placed here
    // explicitly.
    layoutBody();
}

void RouteHost::enter(bool animate)
{
    show();
    raise();
    if (!animate || m_route->forwardDuration().count() <= 0) {
        m_progress->setValue(1.0);
        return;
    }
    takeSnapshot();
    // The live page would paint over the host's transition frames, so it stays hidden until the
    // progress completes.
    if (m_body)
        m_body->hide();
    m_progress->forward(0.0);
}

void RouteHost::exit()
{
    m_leaving = true;
    m_settled = false;
    // A leaving page takes no more input: clicks reach the page it uncovers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // If the entrance is cut short the body is still hidden, and the snapshot taken by enter is
    // reused.
    if (m_body && m_body->isVisible())
        takeSnapshot();
    if (m_body && m_body->hasFocus())
        m_body->clearFocus();
    if (m_body)
        m_body->hide();
    // With no time or no progress to run back, the navigator is told directly instead of through
    // the Dismissed status.
    if (m_route->reverseDuration().count() <= 0 || m_progress->value() <= 0.0) {
        m_navigator->exited(this);
        return;
    }
    m_progress->reverse();
}

void RouteHost::moveTo(Navigator *navigator)
{
    // Set along with the parent, so that later entered and exited calls reach the new navigator.
    // Changing the parent also hides the host, which is why the caller has to show it.
    m_navigator = navigator;
    setParent(navigator);
    setGeometry(navigator->rect());
}

void RouteHost::focusPage()
{
    // During a transition the body is hidden, so focus falls through to the host itself.
    if (m_body && m_body->isVisible()) {
        // A page that names where typing starts (its focus proxy: a sign-in's first field) gets it there.
        if (QWidget *start = m_body->focusProxy(); start && start->isVisible() && start->isEnabled()) {
            start->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The focus chain is a ring through the whole window; the walk ends at the first widget
        // outside the body, so focus cannot land on another page.
        for (QWidget *w = m_body->nextInFocusChain(); w && w != m_body; w = w->nextInFocusChain()) {
            if (!routeIsInside(w, m_body))
                break;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        if (m_body->focusPolicy() != Qt::NoFocus) {
            m_body->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

QRect RouteHost::bodyRect() const
{
    const QRect area = rect();
    if (!m_body)
        return area;
    switch (m_route->kind()) {
    case RouteKind::Dialog: {
        const QRect bounds = area.adjusted(40, 24, -40, -24);
        QSize hint = m_body->sizeHint().expandedTo(m_body->minimumSizeHint());
        // In a 400 x 300 host the bounds are 320 x 252, so a 500 x 200 hint becomes 320 x 200. A
        // host under 80 wide or 48 high gives negative bounds, which the last step raises to 0.
        hint = hint.boundedTo(bounds.size()).expandedTo(QSize(0, 0));
        QRect r(QPoint(), hint);
        r.moveCenter(area.center());
        return r;
    }
    case RouteKind::BottomSheet: {
        // The width is settled first because wrapped content derives its height from it. With a
        // limit of 640, a 1000 wide host puts the sheet at x = 180.
        const int w = int(std::min<qreal>(area.width(), m_route->sheet().maxWidth));
        int h = m_body->hasHeightForWidth() ? m_body->heightForWidth(w) : m_body->sizeHint().height();
        h = std::min(h, int(area.height() * m_route->sheet().maxHeightFraction));
        return QRect((area.width() - w) / 2, area.height() - h, w, h);
    }
    default:
        return area;
    }
}

void RouteHost::layoutBody()
{
    if (m_body)
        m_body->setGeometry(bodyRect());
}

void RouteHost::takeSnapshot()
{
    if (!m_body)
        return;
    layoutBody();
    // Remembered so that the page is grabbed a second time only if the first grab changed its
    // geometry.
    const QRect measured = m_body->geometry();
    m_snapshot = m_body->grab();
    // Grabbing a page that was never shown lays it out for the first time, which can change its height.
    layoutBody();
    if (m_body->geometry() != measured)
        m_snapshot = m_body->grab();
}

void RouteHost::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double t = m_progress->curvedValue();
    if (m_route->isModal() && m_route->barrierColor().alpha() > 0) {
        QColor barrier = m_route->barrierColor();
        // The barrier follows the uncurved progress while the page follows the curve: an alpha of
        // 138 is 69 halfway. It is still painted once the route has settled.
        barrier.setAlphaF(barrier.alphaF() * m_progress->value());
        p.fillRect(rect(), barrier);
    }
    if (!m_settled && !m_snapshot.isNull() && m_route->painter())
        m_route->painter()(p, m_snapshot, QRectF(bodyRect()), t);
}

void RouteHost::resizeEvent(QResizeEvent *)
{
    layoutBody();
}

bool RouteHost::event(QEvent *event)
{
    // A dialog's or sheet's height follows its content: whenever the page's size hint changes (insets
    // that arrive with its scopes, a font, a wrapped line), measure it again.
    if (event->type() == QEvent::LayoutRequest)
        layoutBody();
    return QWidget::event(event);
}

void RouteHost::mousePressEvent(QMouseEvent *event)
{
    // Presses outside the page land on the barrier.
    if (m_route->isModal() && m_route->barrierDismissible() && !m_leaving && m_route->isCurrent()
        && !bodyRect().contains(event->position().toPoint())) {
        m_navigator->pop();
        return;
    }
    // Accepting keeps the press from passing on to the navigator, the host's parent.
    event->accept();
}
