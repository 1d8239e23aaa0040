/*
 * Paints a row of stars from the config's rating and turns left-button taps and horizontal drags
 * into reported ratings. The widget never changes the rating itself, so the stars look different
 * only once a new config arrives. Press, move and release share the pressed star and the drag
 * flag, which make one gesture either a tap or a drag. Painting and hit testing use the same star
 * boxes, and an optional trailing widget sits right of the row.
 */
#include "components/fernkit/src/widgets/rating/star_rating_widget.h"

#include "toolkit/material_icon.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kTrailingGap = 4;
}  // namespace

StarRatingWidget::StarRatingWidget(StarRatingConfig config, QWidget *trailing, QWidget *parent)
    : QWidget(parent), Configurable(std::move(config)), m_trailing(trailing)
{
    // Having this widget as Qt parent means the trailing one is deleted with it; its position is
    // set later, on a resize or a config change.
    if (m_trailing)
        m_trailing->setParent(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// Any fraction gives one half star: with 2.1, stars 0 and 1 are full, star 2 is half because 1.1 <
// 2 < 2.1, and star 3 is outlined.
StarRatingWidget::Star StarRatingWidget::starAt(int index, double rating)
{
    if (index >= rating)
        return Star::outline;
    if (rating - 1 < index && index < rating)
        return Star::half;
    return Star::full;
}

qreal StarRatingWidget::starsWidth() const
{
    const int n = std::max(0, config().starCount);
    // Gaps lie only between stars: five stars of 40 with spacing 8 take 200 + 32 = 232.
    return n * config().size + std::max(0, n - 1) * config().spacing;
}

QRectF StarRatingWidget::starRect(int index) const
{
    return QRectF(index * (config().size + config().spacing), 0, config().size, config().size);
}

QSize StarRatingWidget::sizeHint() const
{
    qreal w = starsWidth();
    qreal h = config().size;
    if (m_trailing) {
        const QSize t = m_trailing->sizeHint().expandedTo(m_trailing->minimumSize()).expandedTo(QSize(0, 0));
        w += kTrailingGap + t.width();
        h = std::max<qreal>(h, t.height());
    }
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

void StarRatingWidget::configUpdated(const StarRatingConfig &)
{
    // Placing can't be left to the resize event, since a config that keeps the widget's size
    // brings none.
    updateGeometry();
    placeTrailing();
    update();
}

void StarRatingWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTrailing();
}

void StarRatingWidget::placeTrailing()
{
    if (!m_trailing)
        return;
    const QSize t = m_trailing->sizeHint().expandedTo(m_trailing->minimumSize()).expandedTo(QSize(0, 0));
    const qreal x = starsWidth() + kTrailingGap;
    m_trailing->setGeometry(QRect(qRound(x), (height() - t.height()) / 2, t.width(), t.height()));
}

void StarRatingWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Must match the offset in starIndexAt(), or taps would miss the painted stars; a height of 60
    // with size 40 gives 10.
    const qreal rowTop = (height() - config().size) / 2;
    for (int i = 0; i < config().starCount; ++i) {
        const QRectF r = starRect(i).translated(0, rowTop);
        switch (starAt(i, config().rating)) {
        case Star::full:
            MaterialIcons::paint(p, r, QStringLiteral("star"), config().size, config().color);
            break;
        case Star::half:
            MaterialIcons::paint(p, r, QStringLiteral("star_half"), config().size, config().color);
            break;
        case Star::outline:
            MaterialIcons::paint(p, r, QStringLiteral("star_border"), config().size, config().borderColor);
            break;
        }
    }
}

int StarRatingWidget::starIndexAt(const QPointF &pos) const
{
    const qreal rowTop = (height() - config().size) / 2;
    // A point in a gap gives -1; on an edge shared by two stars the lower index wins.
    for (int i = 0; i < config().starCount; ++i)
        if (starRect(i).translated(0, rowTop).contains(pos))
            return i;
    return -1;
}

void StarRatingWidget::report(double value)
{
    // The copy keeps the function alive while it runs, even if it replaces the config.
    if (const auto callback = config().onRatingChanged)
        callback(value);
}

void StarRatingWidget::mousePressEvent(QMouseEvent *event)
{
    m_dragging = false;
    // With -1, from another button or a press off the stars, the moves and release that follow
    // report nothing.
    m_pressedStar = event->button() == Qt::LeftButton ? starIndexAt(event->position()) : -1;
    m_pressPos = event->position();
    event->accept();
}

void StarRatingWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedStar < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    if (!m_dragging) {
        // Only horizontal travel counts, so a small shake of the hand still ends as a tap.
        if (std::abs(event->position().x() - m_pressPos.x()) < QApplication::startDragDistance())
            return;
        m_dragging = true;
    }
    // Not rounded: a drag gives fractional ratings.
    const double value = event->position().x() / config().size;
    // With size 40, x = 100 reports 2.5; positions left of the row give 0 and those far right give
    // starCount.
    report(std::clamp(value, 0.0, double(config().starCount)));
}

void StarRatingWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The gesture state is cleared before anything is reported, and for any button. A tap counts
    // only if it ends on the star it began on; star 2 reports 3.
    const int pressed = std::exchange(m_pressedStar, -1);
    const bool dragged = std::exchange(m_dragging, false);
    if (dragged || pressed < 0 || event->button() != Qt::LeftButton)
        return;
    if (starIndexAt(event->position()) == pressed)
        report(pressed + 1);
}
