/*
 * Lays pages side by side and slides between them. The shared state is one fractional page index:
 * 1.25 is a quarter of the way from page 1 to page 2. Drags, sideways scrolling, arrow keys and
 * programmatic moves all change it through one setter, which places the pages and then emits the
 * signals. Animated moves start in settle, whose controller feeds the same setter as its value
 * changes. A right-to-left layout flips the sign of both page offsets and gestures.
 */
#include "toolkit/page_view.h"

#include "toolkit/animation_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
// Only the last moments of a drag tell its speed at release.
constexpr quint64 kVelocityWindowMs = 100;
// A trackpad scroll without phases counts as ended after this pause.
constexpr int kWheelIdleMs = 120;
constexpr int kWheelNotch = 120;
}  // namespace

PageView::PageView(QWidget *parent) : QWidget(parent), m_slide(new AnimationController(kSnapDuration, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(m_slide, &AnimationController::valueChanged, this, [this] {
        setPosition(m_slideFrom + (m_slideTo - m_slideFrom) * m_slide->curvedValue());
    });
    m_wheelSettle.setSingleShot(true);
    m_wheelSettle.setInterval(kWheelIdleMs);
    connect(&m_wheelSettle, &QTimer::timeout, this, [this] {
        settle(std::round(m_position), kSnapDuration, Curves::easeOutCubic);
    });
}

PageView::~PageView()
{
    // Stops the slide while the members its handler uses still exist; the controller is a child,
    // deleted only by the base class after they are gone.
    m_slide->stop();
}

void PageView::addPage(QWidget *page)
{
    if (!page)
        return;
    page->setParent(this);
    m_pages.append(page);
    page->show();
    relayout();
    updateGeometry();
}

QWidget *PageView::pageAt(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index].data() : nullptr;
}

int PageView::currentPage() const
{
    if (m_pages.isEmpty())
        return 0;
    return std::clamp(int(std::lround(m_position)), 0, int(m_pages.size()) - 1);
}

bool PageView::isAnimating() const
{
    return m_slide->isAnimating();
}

void PageView::jumpToPage(int index)
{
    m_slide->stop();
    setPosition(clampPosition(index));
}

void PageView::animateToPage(int index, std::chrono::milliseconds duration, const Curve &curve)
{
    settle(clampPosition(index), duration, curve);
}

void PageView::settle(double target, std::chrono::milliseconds duration, const Curve &curve)
{
    // Stopping first keeps the old slide from moving the position further. The two end points must
    // be set before forward, because the controller's handler reads them: going from 0.6 to 1, a
    // curved value of 0.5 gives 0.8.
    m_slide->stop();
    target = clampPosition(target);
    if (target == m_position || duration.count() <= 0) {
        setPosition(target);
        return;
    }
    m_slideFrom = m_position;
    m_slideTo = target;
    m_slide->setCurve(curve);
    m_slide->setDuration(duration);
    m_slide->forward(0.0);
}

double PageView::clampPosition(double position) const
{
    return std::clamp(position, 0.0, double(std::max<qsizetype>(0, m_pages.size() - 1)));
}

int PageView::direction() const
{
    return layoutDirection() == Qt::RightToLeft ? -1 : 1;
}

void PageView::setPosition(double position)
{
    if (position == m_position)
        return;
    m_position = position;
    // Pages move before the signals go out, so slots find them in place. The page signal follows
    // only when the rounded index changes: 0.4 to 0.6 reports page 1, 0.6 to 0.8 reports nothing.
    relayout();
    emit positionChanged(m_position);
    const int now = currentPage();
    if (now != m_reported) {
        m_reported = now;
        emit currentPageChanged(now);
    }
}

void PageView::relayout()
{
    const int w = width();
    for (int i = 0; i < m_pages.size(); ++i) {
        QWidget *page = m_pages[i];
        if (!page)
            continue;
        // In a view 400 wide at position 0.25, page 0 gets x = -100 and page 1 gets 300; right to
        // left they get 100 and -300. Page 2 is 1.75 away and hidden.
        const int x = int(std::lround((i - m_position) * w)) * direction();
        page->setGeometry(x, 0, w, height());
        // Pages out of sight keep out of the focus chain and the paint.
        page->setVisible(std::abs(i - m_position) < 1.0);
    }
}

QSize PageView::sizeHint() const
{
    QSize size(0, 0);
    for (const auto &page : m_pages)
        if (page)
            size = size.expandedTo(page->sizeHint());
    return size;
}

QSize PageView::minimumSizeHint() const
{
    return QSize(0, 0);
}

void PageView::resizeEvent(QResizeEvent *)
{
    relayout();
}

void PageView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        relayout();
    QWidget::changeEvent(event);
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pages.isEmpty()) {
        event->ignore();
        return;
    }
    m_slide->stop();
    m_pressed = true;
    m_dragging = false;
    m_pressPoint = event->position();
    m_pressPosition = m_position;
    m_samples = {{event->position().x(), event->timestamp()}};
    event->accept();
}

void PageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    const qreal dx = event->position().x() - m_pressPoint.x();
    if (!m_dragging && std::abs(dx) < QApplication::startDragDistance())
        return;
    m_dragging = true;
    m_samples.append({event->position().x(), event->timestamp()});
    while (m_samples.size() > 2 && event->timestamp() - m_samples.first().time > kVelocityWindowMs)
        m_samples.removeFirst();
    // Measured from the press rather than the last move, so rounding does not build up. At width
    // 400, starting on page 1, a drag of 100 pixels to the left gives 1.25 in a left-to-right
    // layout.
    if (width() > 0)
        setPosition(clampPosition(m_pressPosition - direction() * dx / width()));
    event->accept();
}

void PageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        m_samples.append({event->position().x(), event->timestamp()});
        snapAfterRelease(event->timestamp());
    }
    event->accept();
}

void PageView::snapAfterRelease(quint64 releaseTime)
{
    double velocity = 0;  // pixels per second, along the pointer's x
    QList<Sample> recent;
    // Moves prune old samples only when they arrive, so the window is applied again at release. A
    // pointer held still for longer leaves just the release sample, the velocity stays 0 and the
    // nearest page is chosen.
    for (const Sample &s : m_samples)
        if (releaseTime - s.time <= kVelocityWindowMs)
            recent.append(s);
    if (recent.size() >= 2 && recent.last().time > recent.first().time)
        velocity = (recent.last().x - recent.first().x) * 1000.0 / double(recent.last().time - recent.first().time);
    m_samples.clear();

    double target = std::round(m_position);
    // Moving the pointer against the reading direction brings the next page in.
    const double pagesVelocity = -direction() * velocity;
    // A fling overrides rounding: at 1.2, forward goes to page 2 and backward to page 1. From
    // exactly 1 they go to 2 and 0, and settle clamps at the ends.
    if (pagesVelocity > kFlingVelocity)
        target = std::floor(m_position) + 1;
    else if (pagesVelocity < -kFlingVelocity)
        target = std::ceil(m_position) - 1;
    settle(target, kSnapDuration, Curves::easeOutCubic);
}

void PageView::wheelEvent(QWheelEvent *event)
{
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    // The event that ends a scroll may carry no movement, so it is accepted while the settle timer
    // of a sideways scroll runs. Vertical scrolling is ignored, which leaves it to a parent.
    const bool sideways = std::abs(pixels.x()) > std::abs(pixels.y()) || std::abs(angle.x()) > std::abs(angle.y())
                          || (event->phase() == Qt::ScrollEnd && m_wheelSettle.isActive());
    if (!sideways || m_pages.isEmpty() || width() <= 0) {
        event->ignore();
        return;
    }
    event->accept();
    if (!pixels.isNull() || event->phase() != Qt::NoScrollPhase) {
        // A trackpad: follow the fingers, then snap to the nearest page once they stop.
        m_slide->stop();
        setPosition(clampPosition(m_position - direction() * pixels.x() / double(width())));
        if (event->phase() == Qt::ScrollEnd) {
            m_wheelSettle.stop();
            settle(std::round(m_position), kSnapDuration, Curves::easeOutCubic);
        } else {
            m_wheelSettle.start();
        }
        return;
    }
    // A tilting wheel: one page per notch.
    m_wheelSteps += angle.x();
    // The remainder carries over between events: a total of 180 makes one step of -1 and leaves
    // 60.
    while (std::abs(m_wheelSteps) >= kWheelNotch) {
        const int step = m_wheelSteps > 0 ? -1 : 1;
        m_wheelSteps += step * kWheelNotch;
        // During a slide, steps count from its target, so quick notches add up instead of asking
        // for the same page again.
        const double from = m_slide->isAnimating() ? m_slideTo : std::round(m_position);
        settle(from + step * direction(), kSnapDuration, Curves::easeOutCubic);
    }
}

void PageView::keyPressEvent(QKeyEvent *event)
{
    const bool left = event->key() == Qt::Key_Left;
    const bool right = event->key() == Qt::Key_Right;
    if ((!left && !right) || event->modifiers() != Qt::NoModifier || m_pages.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int step = (right ? 1 : -1) * direction();
    const double from = m_slide->isAnimating() ? m_slideTo : std::round(m_position);
    const double target = clampPosition(from + step);
    // With no page further that way, the key goes to the base class so that a parent can use it.
    // While a slide to that last page still runs, the key is taken here.
    if (target == from && !m_slide->isAnimating()) {
        QWidget::keyPressEvent(event);
        return;
    }
    settle(target, kSnapDuration, Curves::easeOutCubic);
    event->accept();
}
