/*
 * The saved-loans page lists the controller's loans, compares two of them and deletes by swipe or
 * Delete key with an undo. refresh is the centre: it matches the widgets to the controller's list
 * and to the compare state, keeping one SwipeItem per loan id. An item starts without its card,
 * which child() makes when the item is near the view, takes the focus or is asked for. Gestures
 * run back the other way: a finished swipe calls the item's callback, which leads to delete_, the
 * controller and the undo snack bar. Compare picks are held as ids and the undo stack holds loans
 * with their old positions, so neither depends on a widget staying alive.
 */
#include "presentation/samples/debt_wise/saved_screen.h"

#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/dw_snack_bar.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "presentation/samples/debt_wise/loan_result_screen.h"
#include "presentation/samples/debt_wise/loan_scope.h"
#include "presentation/samples/debt_wise/loan_sheets.h"
#include "toolkit/animation_controller.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace {

// Horizontal travel in pixels before a press turns into a drag; a press that moves 7 px is still a
// tap.
constexpr qreal kSlop = 8;
constexpr qreal kFlickVelocity = 700;  // px/s towards the start edge

// When the input happened, by the event's own clock; the wall clock for an event made without one.
qint64 eventTime(const QInputEvent *e)
{
    return e->timestamp() ? qint64(e->timestamp()) : QDateTime::currentMSecsSinceEpoch();
}

// Shared by the card's tappable and the surface painted behind a swiped card, so that their
// corners line up.
constexpr qreal kRadius = 24;

// Stacks the widgets in a new parent, which takes ownership of them through its layout. Without an
// alignment each child fills the column's width; with one it keeps its own preferred size and is
// placed accordingly.
QWidget *savedColumnOf(const QList<QWidget *> &children, int spacing, Qt::Alignment align = {})
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : children)
        l->addWidget(c, 0, align);
    return w;
}

// An icon in a palette token, repainted with the theme.
class TokenIcon : public QWidget {
public:
    // Keeps a pointer to the token, not a colour. The palette is looked up in each paint, so a
    // changed theme needs a repaint and nothing else.
    TokenIcon(QString name, QColor LoanColors::*token, int size = 24) : m_name(std::move(name)), m_token(token)
    {
        setFixedSize(size, size);
        // Presses fall through to the widget underneath, so the icon leaves no dead spot in a
        // tappable card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        MaterialIcons::paint(p, QRectF(rect()), m_name, width(), dw(this).*m_token);
    }

private:
    QString m_name;
    QColor LoanColors::*m_token;
};

TextStyle savedWeighted(TextStyle style, int weight)
{
    style.weight = weight;
    return style;
}

// Month and year without padding: a loan ending in March 2031 reads "3/2031".
QString endText(const QDate &day)
{
    return QStringLiteral("%1/%2").arg(day.month()).arg(day.year());
}

}  // namespace

// ---- SavedCard

SavedCard::SavedCard(SavedLoan loan, std::function<void()> onTap, QWidget *parent)
    : View(parent), m_loan(std::move(loan)), m_check(new DwCheck(false)),
      m_chevron(new TokenIcon(QStringLiteral("chevron_right_rounded"), &LoanColors::inkSubtle))
{
    // The first call computes the schedule into the card's own copy of the loan; cost below then
    // reads the kept result. This makes a card dearer to build than the empty item that waits for
    // it.
    const LoanResult &result = m_loan.result();
    const LoanInput &input = m_loan.input();
    auto *names = savedColumnOf({new DwText({.text = m_loan.name(), .style = LoanType::title, .token = &LoanColors::ink}),
                            new DwText({.text = input.summary(), .style = LoanType::bodySm, .token = &LoanColors::inkMuted})},
                           2);
    auto *head = new QWidget;
    auto *hl = new QHBoxLayout(head);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(12);
    hl->addWidget(m_check, 0, Qt::AlignVCenter);
    hl->addWidget(names, 1);
    hl->addWidget(m_chevron, 0, Qt::AlignVCenter);

    auto *stats = new QWidget;
    auto *sl = new QHBoxLayout(stats);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(8);
    for (DwStat *s : {new DwStat({.labelText = QStringLiteral("Trả hàng tháng"), .valueText = LoanFormat::vnd(result.monthly()),
                                  .compact = true}),
                      new DwStat({.labelText = QStringLiteral("Tổng lãi"), .valueText = LoanFormat::compact(result.totalInterest()),
                                  .emphasis = true, .compact = true})}) {
        // Ignoring the preferred width, together with the equal stretch, gives both figures half
        // the row. Otherwise the longer amount would push the other one narrow.
        s->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        sl->addWidget(s, 1);
    }
    auto *split = new DwSplitBar({.principalAmount = input.amount(), .interestAmount = cost(m_loan)});
    m_card = new DwCard({.child = savedColumnOf({head, stats, split}, 14)});
    m_tappable = new DwTappable({.card = m_card, .onTap = std::move(onTap), .radius = kRadius});
    m_tappable->setAccessibleName(m_loan.name());
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_tappable);
    // The card starts in its plain look, with the chevron and no check. This has to match the
    // state held in the members, since setState returns early when nothing differs from them.
    m_check->hide();
}

// What the loan costs beyond the amount itself: interest plus the fee as a percentage of the
// amount. For 100 million with 12 million interest and a 1 percent fee that is 13 million. The
// split bar and the comparison both use it, so they agree with each other.
double SavedCard::cost(const SavedLoan &loan)
{
    return loan.result().totalInterest() + loan.input().amount() * loan.input().feePct() / 100;
}

void SavedCard::setState(bool comparing, bool selected)
{
    // refresh calls this for every card already made, so an unchanged state must stay cheap.
    if (comparing == m_comparing && selected == m_selected)
        return;
    m_comparing = comparing;
    m_selected = selected;
    m_check->setVisible(comparing);
    m_check->setTicked(selected);
    m_chevron->setVisible(!comparing);
    // Starts from the card's current settings and changes the variant alone; a fresh config would
    // lose the child.
    DwCardConfig c = m_card->config();
    c.variant = selected ? DwCardVariant::tint : DwCardVariant::plain;
    m_card->setConfig(c);
}

int SavedCard::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

// ---- SwipeItem

namespace {

// The height of the card made last: what an item without its card yet stands in with.
int &lastCardHeight()
{
    // One value shared by all items. It starts at 160 and follows the cards as child() makes them,
    // so that the scroll range of a list with few cards comes close to its real length.
    static int height = 160;
    return height;
}

}  // namespace

// For a card that exists already: the item takes it over at once and has no factory to run later.
SwipeItem::SwipeItem(QString key, QWidget *child, std::function<void()> onDismissed, QWidget *parent)
    : SwipeItem(std::move(key), std::move(onDismissed), parent)
{
    attach(child);
}

// For a card made on demand: the factory is kept until child() runs it, once at most.
SwipeItem::SwipeItem(QString key, std::function<QWidget *()> makeChild, std::function<void()> onDismissed, QWidget *parent)
    : SwipeItem(std::move(key), std::move(onDismissed), parent)
{
    m_makeChild = std::move(makeChild);
    // Reached with Tab before its card exists, it makes the card and hands it the focus.
    m_ownFocus = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
}

// The setup common to both public constructors. A single animation serves the slide back and the
// slide out, and m_dismissing tells the two apart when it completes.
SwipeItem::SwipeItem(QString key, std::function<void()> onDismissed, QWidget *parent)
    : View(parent), m_key(std::move(key)), m_onDismissed(std::move(onDismissed)),
      m_anim(new AnimationController(std::chrono::milliseconds(200), this)), m_wheelEnd(new QTimer(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Maps the curved progress onto the way between the two offsets: from -40 to -400, a curved
    // value of 0.5 puts the card at -220.
    connect(m_anim, &AnimationController::valueChanged, this, [this] {
        setOffset(m_animFrom + (m_animTo - m_animFrom) * m_anim->curvedValue());
    });
    connect(m_anim, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status != AnimationStatus::Completed || !m_dismissing)
            return;
        // The owner removes this item; nothing of it may run after the call.
        const std::function<void()> done = m_onDismissed;
        // The call goes through the local copy because the owner may destroy this item, and
        // m_onDismissed with it, before the call returns.
        if (done)
            done();
    });
    m_anim->setCurve(Curves::easeOutCubic);
    // A trackpad scroll that stops short springs back.
    m_wheelEnd->setSingleShot(true);
    // Each wheel event that leaves the card short of the threshold restarts this, so it fires 180
    // ms after the last one.
    m_wheelEnd->setInterval(180);
    connect(m_wheelEnd, &QTimer::timeout, this, [this] {
        if (!m_dismissing) {
            m_wheel = 0;
            springBack();
        }
    });
}

void SwipeItem::attach(QWidget *child)
{
    m_child = child;
    m_child->setParent(this);
    // Qt sends mouse events to the innermost widget under the pointer, so the filter has to sit on
    // every part of the card and not just on the card itself.
    m_child->installEventFilter(this);
    for (QWidget *w : m_child->findChildren<QWidget *>())
        w->installEventFilter(this);
    placeChild();
    // setParent hides a widget, so the card has to be shown again explicitly.
    m_child->show();
}

void SwipeItem::setBleed(int bleed)
{
    if (bleed == m_bleed)
        return;
    m_bleed = bleed;
    placeChild();
    updateGeometry();
    update();
}

QRect SwipeItem::cardRect() const
{
    // The bleed is an empty strip on either side that the card can slide across. An item 400 px
    // wide with a bleed of 16 holds a card 368 px wide, starting at 16.
    return rect().adjusted(m_bleed, 0, -m_bleed, 0);
}

void SwipeItem::placeChild()
{
    // The card is not in a layout; this line alone sets its place, from the item's size, the bleed
    // and the offset. Anything that changes one of them has to come through here. Before the card
    // exists there is nothing to place.
    if (m_child)
        m_child->setGeometry(cardRect().translated(int(std::lround(m_offset)), 0));
}

QWidget *SwipeItem::child() const
{
    // Const to its callers, as making the card late does not change what the item stands for;
    // hence the const_cast. Every caller that needs the card comes through here, and later calls
    // just return it.
    if (!m_child && m_makeChild) {
        auto *self = const_cast<SwipeItem *>(this);
        // The factory is taken out and cleared before it runs, so a call back into child() while
        // the card is being built cannot start a second one.
        const std::function<QWidget *()> make = std::move(self->m_makeChild);
        self->m_makeChild = nullptr;
        self->attach(make());
        // The item was a Tab stop in place of its card. Now that the card has its own, the item
        // goes back to its former policy, or Tab would stop twice.
        self->setFocusPolicy(m_ownFocus);
        // Tab goes through the card where the item stands in the list, not where it was made.
        QWidget *previous = self;
        for (QWidget *w : m_child->findChildren<QWidget *>())
            if (w->focusPolicy() & Qt::TabFocus) {
                QWidget::setTabOrder(previous, w);
                previous = w;
            }
        // A height can be measured only at a known width, and an item that has not been laid out
        // has none; the shared estimate then stays as it was.
        if (m_child->hasHeightForWidth() && cardRect().width() > 0)
            lastCardHeight() = m_child->heightForWidth(cardRect().width());
        // The size hint changes from the estimate to the card's real height, so the list has to
        // lay itself out again.
        self->updateGeometry();
    }
    return m_child;
}

void SwipeItem::focusInEvent(QFocusEvent *event)
{
    if (m_child) {
        View::focusInEvent(event);
        return;
    }
    // The card's own control takes the focus, as if Tab had come to it.
    QWidget *card = child();
    // The first descendant that accepts Tab is chosen, and the card itself only when it has no
    // such descendant. The original reason is passed on, so the target still sees a Tab or Backtab
    // arrival.
    QWidget *target = nullptr;
    for (QWidget *w : card->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && !target)
            target = w;
    if (!target && (card->focusPolicy() & Qt::TabFocus))
        target = card;
    if (target)
        target->setFocus(event->reason());
}

// Switching off puts a half-swiped card back at once, without animation. A dismissal already under
// way is left to run, since its completion is what reports the loan as deleted.
void SwipeItem::setSwipeEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled && !m_dismissing) {
        m_dragging = false;
        m_anim->stop();
        setOffset(0);
    }
}

// Keeps just the part of a movement that goes towards the start edge. Left to right, -30 stays -30
// and 30 becomes 0; right to left it is the reverse. Drags and wheel scrolling both pass through
// this, so a card cannot be pulled the wrong way.
qreal SwipeItem::towardsStart(qreal dx) const
{
    return layoutDirection() == Qt::RightToLeft ? std::max<qreal>(0, dx) : std::min<qreal>(0, dx);
}

void SwipeItem::setOffset(qreal offset)
{
    m_offset = offset;
    placeChild();
    update();
}

// Begins the slide out; the owner hears of it when the animation completes. The flag stays set
// from here on, which locks out further gestures on this item. A loan brought back by undo gets a
// new item instead.
void SwipeItem::dismiss()
{
    if (m_dismissing || !m_enabled)
        return;
    m_dismissing = true;
    m_dragging = false;
    m_animFrom = m_offset;
    // Until the card's far edge has passed the item's edge.
    const int away = cardRect().right() + 1;
    // With a width of 400 and a bleed of 16, the card spans 16 to 384. Moving it by -384 brings
    // its right edge to 0; right to left, moving it by 384 brings its left edge to 400. Either way
    // it crosses the bleed too and leaves the item entirely.
    m_animTo = layoutDirection() == Qt::RightToLeft ? width() - m_bleed : -away;
    m_anim->setValue(0);
    m_anim->forward(0.0);
}

void SwipeItem::springBack()
{
    if (m_offset == 0)
        return;
    // Both ends are set before the animation is rewound, so that a value of 0 maps to where the
    // card stands now and it does not jump.
    m_animFrom = m_offset;
    m_animTo = 0;
    m_anim->setValue(0);
    m_anim->forward(0.0);
}

void SwipeItem::release(qreal velocity)
{
    // Distance and speed count separately. A slow drag past the threshold dismisses, and so does a
    // short one let go at -800 px/s, provided the card has moved at all. For right to left the
    // sign of the speed is reversed.
    const bool past = std::abs(m_offset) >= kThreshold * cardRect().width();
    const bool flick = layoutDirection() == Qt::RightToLeft ? velocity > kFlickVelocity : velocity < -kFlickVelocity;
    if (past || (flick && m_offset != 0))
        dismiss();
    else
        springBack();
}

bool SwipeItem::eventFilter(QObject *watched, QEvent *event)
{
    // Widgets added to the card later still report their presses.
    if (event->type() == QEvent::ChildAdded)
        if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            w->installEventFilter(this);
    if (!m_enabled || m_dismissing || m_cancelling)
        return View::eventFilter(watched, event);
    auto *target = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            // Positions are taken in the item's coordinates. The watched widget moves along with
            // the card, so its own coordinates would shift under a pointer that stands still.
            m_pressAt = mapFromGlobal(e->globalPosition());
            m_lastX = m_pressAt.x();
            m_lastMoveMs = eventTime(e);
            m_velocity = 0;
            m_anim->stop();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(e->buttons() & Qt::LeftButton))
            break;
        const QPointF at = mapFromGlobal(e->globalPosition());
        const QPointF d = at - m_pressAt;
        if (!m_dragging) {
            // A drag needs 8 px sideways, at least as much sideways as vertical travel, and the
            // right direction. Left to right, (-12, 5) starts one; (-12, 20) is left to vertical
            // scrolling, and (12, 0) goes the wrong way.
            if (std::abs(d.x()) < kSlop || std::abs(d.x()) < std::abs(d.y()) || towardsStart(d.x()) == 0)
                break;
            m_dragging = true;
            // The press under the pointer is not a tap any more: release it outside.
            if (target) {
                const QPointF away(-100000, -100000);
                QMouseEvent cancel(QEvent::MouseButtonRelease, away, target->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                                   Qt::NoModifier);
                // The made-up release passes through this same filter. Without the flag it would
                // be taken for the user's own: the drag would end here and the pressed widget
                // would not receive it.
                m_cancelling = true;
                QCoreApplication::sendEvent(target, &cancel);
                m_cancelling = false;
            }
        }
        const qint64 now = eventTime(e);
        // Two moves with the same time would divide by zero, so the previous speed stands. 12 px
        // to the left in 16 ms is -750 px/s, enough for a flick.
        if (now > m_lastMoveMs)
            m_velocity = (at.x() - m_lastX) * 1000.0 / double(now - m_lastMoveMs);
        m_lastX = at.x();
        m_lastMoveMs = now;
        // The offset comes from the whole travel since the press, not from the last step, so
        // rounding does not add up and the card stays under the pointer.
        setOffset(towardsStart(d.x()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton || !m_pressed)
            break;
        m_pressed = false;
        if (m_dragging) {
            m_dragging = false;
            release(m_velocity);
            // The widget below had its release when the drag began; passing on this one would give
            // it a second.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return View::eventFilter(watched, event);
}

void SwipeItem::wheelEvent(QWheelEvent *event)
{
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    // Touchpads report pixels. A plain wheel reports angles, 120 for one notch, which count here
    // as 60 px.
    const qreal dx = !pixels.isNull() ? pixels.x() : angle.x() / 2.0;
    const qreal dy = !pixels.isNull() ? pixels.y() : angle.y() / 2.0;
    // Mostly vertical scrolling is ignored, so it travels up to the scroll area and the page
    // moves. An exact diagonal counts as vertical as well.
    if (!m_enabled || m_dismissing || std::abs(dx) <= std::abs(dy)) {
        event->ignore();
        return;
    }
    event->accept();
    // Natural scrolling: content follows the fingers, so a leftward swipe gives a negative delta.
    m_wheel = towardsStart(m_wheel + dx);
    m_anim->stop();
    setOffset(m_wheel);
    // The threshold dismisses straight away, without waiting for the fingers to lift. The timer is
    // stopped first, as the gesture has nothing left to settle.
    if (std::abs(m_wheel) >= kThreshold * cardRect().width()) {
        m_wheel = 0;
        m_wheelEnd->stop();
        dismiss();
        return;
    }
    // Devices that report phases say when the gesture ends. For the others the timer has to stand
    // in for that.
    if (event->phase() == Qt::ScrollEnd) {
        m_wheel = 0;
        springBack();
    } else {
        m_wheelEnd->start();
    }
}

// Reached from a focused control inside the card too, since Qt hands a key that the control
// ignores to its parents. With a modifier held, Delete is left alone.
void SwipeItem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && m_enabled) {
        event->accept();
        dismiss();
        return;
    }
    View::keyPressEvent(event);
}

int SwipeItem::heightForWidth(int width) const
{
    if (!m_child)
        return lastCardHeight();
    // The given width includes both bleeds, so the card is asked about what remains, and about 0
    // rather than a negative width when the item is very narrow.
    const int card = std::max(0, width - 2 * m_bleed);
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(card) : m_child->sizeHint().height();
}

QSize SwipeItem::sizeHint() const
{
    if (!m_child)
        return QSize(0, lastCardHeight());
    const int w = m_child->sizeHint().width() + 2 * m_bleed;
    return QSize(w, heightForWidth(w));
}

QSize SwipeItem::minimumSizeHint() const
{
    // Lets a narrow window squeeze the item below the width its card would like.
    return QSize(0, 0);
}

void SwipeItem::resizeEvent(QResizeEvent *)
{
    // With no layout to do it, the card has to follow each resize by hand; a current offset is
    // kept.
    placeChild();
}

void SwipeItem::paintEvent(QPaintEvent *)
{
    // At rest the card covers its whole area, so the surface and the bin icon are painted only
    // while it is moved aside.
    if (m_offset == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LoanColors c = dw(this);
    const QRectF card(cardRect());
    p.fillPath(dwRoundedPath(card, kRadius), c.surfaceInterest);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF icon(rtl ? card.left() + 24 : card.right() + 1 - 24 - 24, (height() - 24) / 2.0, 24, 24);
    MaterialIcons::paint(p, icon, QStringLiteral("delete_outline_rounded"), 24, c.negative);
}

// ---- CompareCard

int CompareCard::better(double first, double second)
{
    // Gives the number of the column to highlight, the lower value winning: 1 for the first loan,
    // 2 for the second, 0 for a tie, where neither stands out.
    if (first == second)
        return 0;
    return first < second ? 1 : 2;
}

// Names the loan with the lower cost and the difference. Equal costs give an empty string, and the
// constructor then leaves the line out.
QString CompareCard::lessLine(const SavedLoan &first, const SavedLoan &second)
{
    const double a = SavedCard::cost(first);
    const double b = SavedCard::cost(second);
    if (a == b)
        return {};
    const SavedLoan &cheaper = a < b ? first : second;
    return QStringLiteral("“") + cheaper.name() + QStringLiteral("” ít hơn ") + LoanFormat::compact(std::abs(a - b))
           + QStringLiteral(" tiền lãi và phí.");
}

CompareCard::CompareCard(const SavedLoan &first, const SavedLoan &second, QWidget *parent) : View(parent)
{
    auto *table = new QWidget;
    m_grid = new QGridLayout(table);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(0);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 1);
    const auto name = [](const SavedLoan &loan) {
        return new DwText({.text = loan.name(), .style = LoanType::label, .token = &LoanColors::ink, .alignment = Qt::AlignTrailing});
    };
    m_grid->addWidget(new QWidget, 0, 0);
    m_grid->addWidget(name(first), 0, 1);
    m_grid->addWidget(name(second), 0, 2);

    // Both loans keep their results after the first call, so the rows and the cost figures below
    // do not compute the schedules again.
    const LoanResult &a = first.result();
    const LoanResult &b = second.result();
    const double costA = SavedCard::cost(first);
    const double costB = SavedCard::cost(second);
    row(QStringLiteral("Trả tháng"), LoanFormat::compact(a.monthly()), LoanFormat::compact(b.monthly()),
        better(a.monthly(), b.monthly()));
    row(QStringLiteral("Lãi & phí"), LoanFormat::compact(costA), LoanFormat::compact(costB), better(costA, costB));
    row(QStringLiteral("Tổng trả"), LoanFormat::compact(a.totalPaid()), LoanFormat::compact(b.totalPaid()),
        better(a.totalPaid(), b.totalPaid()));
    row(QStringLiteral("Tất toán"), endText(a.endDate()), endText(b.endDate()));

    QList<QWidget *> children{table};
    const QString less = lessLine(first, second);
    if (!less.isEmpty()) {
        m_less = new DwText({.text = less, .style = LoanType::bodySm, .token = &LoanColors::inkMuted});
        children << m_less;
    }
    auto *card = new DwCard({.child = savedColumnOf(children, 12), .heading = QStringLiteral("So sánh")});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(card);
}

void CompareCard::row(const QString &labelText, const QString &first, const QString &second, int better)
{
    // The next free row: the names take row 0, so the first figures land in row 1. Rows therefore
    // appear in the order of the calls.
    const int r = m_grid->rowCount();
    auto *label = new QWidget;
    auto *ll = new QVBoxLayout(label);
    ll->setContentsMargins(0, 8, 0, 8);
    ll->addWidget(new DwText({.text = labelText, .style = LoanType::bodySm, .token = &LoanColors::inkMuted}));
    m_grid->addWidget(label, r, 0);
    const auto value = [](const QString &text, bool best) {
        return new DwText({.text = text,
                           .style = savedWeighted(LoanType::figure, best ? 800 : 600),
                           .token = best ? &LoanColors::positive : &LoanColors::ink,
                           .overflow = DwOverflow::scaleDown,
                           .alignment = Qt::AlignTrailing});
    };
    m_grid->addWidget(value(first, better == 1), r, 1, Qt::AlignVCenter);
    m_grid->addWidget(value(second, better == 2), r, 2, Qt::AlignVCenter);
    // The shown texts and the highlight are recorded together, so that index i in both lists means
    // the same row.
    m_values.append({first, second});
    m_highlights.append(better);
}

QString CompareCard::lessText() const
{
    return m_less ? m_less->text() : QString();
}

// ---- SavedScreen

SavedScreen::SavedScreen(QWidget *parent) : LoanScreen(parent)
{
    ensureBuilt();
}

void SavedScreen::build(LoanController *controller)
{
    // The callbacks below may run after the screen or the controller has gone. These pointers turn
    // null by themselves, and each callback tests its own before use.
    QPointer<SavedScreen> self(this);
    QPointer<LoanController> c(controller);

    m_emptyCard = new DwCard(
        {.child = savedColumnOf({new DwTile({.icon = QStringLiteral("bookmark_border_rounded"), .variant = DwTileVariant::tint, .size = 56}),
                            new DwText({.text = QStringLiteral("Chưa có khoản vay nào"), .style = LoanType::title, .token = &LoanColors::ink,
                                        .alignment = Qt::AlignHCenter}),
                            new DwText({.text = QStringLiteral("Tính một khoản vay rồi bấm Lưu để xem lại và so sánh sau."),
                                        .style = LoanType::bodySm, .token = &LoanColors::inkMuted, .alignment = Qt::AlignHCenter}),
                            new DwButton({.labelText = QStringLiteral("Tính khoản vay"), .onTap = [c] {
                                              if (c)
                                                  c->setTab(0);
                                          }})},
                           12, Qt::AlignHCenter),
         .variant = DwCardVariant::sunken});
    // The texts span the card; the tile and the button keep their own width.
    for (DwText *t : m_emptyCard->findChildren<DwText *>())
        if (QLayout *l = t->parentWidget()->layout())
            if (QLayoutItem *item = l->itemAt(l->indexOf(t)))
                item->setAlignment({});

    m_compareNote = new DwNote({.message = {}, .icon = QStringLiteral("compare_arrows_rounded")});
    // Holds the comparison's place in the column. The card inside comes and goes with the picked
    // pair, and the column around it does not change.
    m_compareSlot = new QWidget;
    auto *slot = new QVBoxLayout(m_compareSlot);
    slot->setContentsMargins(0, 0, 0, 0);

    m_list = new QWidget;
    auto *list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(16);

    m_freeText = new DwText({.style = LoanType::title, .token = &LoanColors::ink});
    auto *freeRow = new QWidget;
    auto *fl = new QHBoxLayout(freeRow);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(16);
    fl->addWidget(new DwTile({.icon = QStringLiteral("workspace_premium_rounded"), .variant = DwTileVariant::pro, .size = 40}), 0,
                  Qt::AlignVCenter);
    fl->addWidget(savedColumnOf({m_freeText, new DwText({.text = QStringLiteral("Nâng cấp Pro để lưu không giới hạn."),
                                                    .style = LoanType::bodySm, .token = &LoanColors::inkMuted})},
                           2),
                  1);
    m_freeCard = new DwCard({.child = savedColumnOf({freeRow, new DwButton({.labelText = QStringLiteral("Xem Pro"),
                                                                       .onTap = [self] {
                                                                           if (self)
                                                                               fireAndForget(showLoanProSheet(self),
                                                                                             QStringLiteral("opening the Pro sheet"));
                                                                       },
                                                                       .variant = DwButtonVariant::pro,
                                                                       .expand = true})},
                                               16),
                             .variant = DwCardVariant::sunken});
    m_swipeNote = new DwNote({.message = QStringLiteral("Vuốt sang trái để xoá một khoản vay."), .icon = QStringLiteral("swipe_left_rounded")});

    // The page leaves its gutter to this column: the loans' items reach over it, so a swiped card slides
    // on to the screen's edge; everything else keeps the gutter.
    m_body = new QWidget;
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(16);
    for (QWidget *w : QList<QWidget *>{m_emptyCard, m_compareNote, m_compareSlot, m_list, m_freeCard, m_swipeNote}) {
        if (w == m_list) {
            body->addWidget(w);
            continue;
        }
        // A hidden child leaves its gutter empty, and an empty layout takes no spacing.
        auto *gutter = new QVBoxLayout;
        gutter->setContentsMargins(kGutter, 0, kGutter, 0);
        gutter->addWidget(w);
        body->addLayout(gutter);
    }
    m_topBar = new DwTopBar({.overlineText = QStringLiteral("Khoản vay của bạn"), .heading = QStringLiteral("Đã lưu")});
    auto *page = new DwPage({.topBar = m_topBar, .children = {m_body}, .sideInset = 0});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
    // Cards follow the scrolling, and any change of the list's height or of the page's.
    m_scroll = page->scrollArea();
    QScrollBar *bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { makeCardsNearView(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { makeCardsNearView(); });
    LoanScope::of(this, [self] {
        if (self)
            self->refresh();
    });
    // Fills the page for the first time. It has to come last, as it uses the widgets made above
    // without testing them.
    refresh();
}

void SavedScreen::refreshTopBar(int count)
{
    // 0: no toggle, 1: "So sánh", 2: "Xong".
    const int state = count < 2 ? 0 : m_comparing ? 2 : 1;
    // Most refreshes change nothing up here, and rebuilding the buttons each time would throw away
    // a focused toggle.
    if (m_topBarState == state)
        return;
    m_topBarState = state;
    QList<QWidget *> actions;
    // The toggle is made anew: keyboard focus moves on to the new one.
    const bool hadFocus = m_compareButton && m_compareButton->hasFocus();
    // Cleared after the focus has been read and before the bar gets its new actions, so that it
    // does not go on pointing at the old button. With fewer than two loans it stays null and the
    // focus is not moved.
    m_compareButton = nullptr;
    if (state != 0) {
        QPointer<SavedScreen> self(this);
        auto *button = new DwIconButton({.icon = state == 2 ? QStringLiteral("check_rounded") : QStringLiteral("compare_arrows_rounded"),
                                         .tooltip = state == 2 ? QStringLiteral("Xong") : QStringLiteral("So sánh"),
                                         .onPressed = [self] {
                                             if (self)
                                                 self->setComparing(!self->m_comparing);
                                         }});
        m_compareButton = button;
        actions << button;
    }
    actions << DebtWiseApp::exitActions(this);
    DwTopBarConfig tc = m_topBar->config();
    tc.actions = actions;
    m_topBar->setConfig(tc);
    if (hadFocus && m_compareButton)
        m_compareButton->setFocus(Qt::TabFocusReason);
}

SwipeItem *SavedScreen::itemFor(const SavedLoan &loan)
{
    // An id keeps its item for as long as the loan stays in the list, along with its card and any
    // swipe in progress.
    if (SwipeItem *item = m_items.value(loan.id()))
        return item;
    QPointer<SavedScreen> self(this);
    const QString id = loan.id();
    auto makeCard = [self, loan, id]() -> QWidget * {
        // A tap finds the loan by id in the controller's current list instead of using the
        // captured copy, so a tap on a loan that has gone does nothing. Whether it picks or opens
        // is likewise decided at the time of the tap.
        auto *card = new SavedCard(loan, [self, id] {
            if (!self)
                return;
            for (const SavedLoan &l : LoanScope::read(self)->saved())
                if (l.id() == id) {
                    if (self->m_comparing)
                        self->toggle(l);
                    else
                        self->open(l);
                    return;
                }
        });
        // The card may be made long after its item, so it takes the compare state of that moment;
        // refresh reaches only items it has seen with a card.
        if (self)
            card->setState(self->m_comparing, self->m_compareIds.contains(id));
        return card;
    };
    auto *item = new SwipeItem(id, std::move(makeCard), [self, id] {
        if (!self)
            return;
        LoanController *controller = LoanScope::read(self);
        for (const SavedLoan &l : controller->saved())
            if (l.id() == id) {
                // Deleting takes the entry out of the list being walked. The loan is copied first,
                // and the loop is left straight after the call.
                const SavedLoan gone = l;
                self->delete_(controller, gone);
                return;
            }
    });
    item->setBleed(kGutter);
    m_items.insert(id, item);
    return item;
}

void SavedScreen::refresh()
{
    // Brings the whole page in line with the controller and the compare state. It may be called at
    // any time and repeated freely, since each step compares or overwrites rather than adds.
    LoanController *controller = LoanScope::read(this);
    const QList<SavedLoan> &saved = controller->saved();

    QList<SavedLoan> picked;
    // The outer loop runs over the picks, so the first loan picked becomes the first column. An id
    // that is no longer saved finds no match and drops out.
    for (const QString &id : m_compareIds)
        for (const SavedLoan &loan : saved)
            if (loan.id() == id)
                picked << loan;

    refreshTopBar(int(saved.size()));
    m_emptyCard->setVisible(saved.isEmpty());
    m_compareNote->setVisible(m_comparing);
    if (m_comparing)
        m_compareNote->setConfig({.message = QStringLiteral("Chọn 2 khoản vay để so sánh (%1/2).").arg(picked.size()),
                                  .icon = QStringLiteral("compare_arrows_rounded")});

    QStringList shownPair;
    if (m_comparing && picked.size() == 2)
        shownPair = {picked[0].id(), picked[1].id()};
    // The comparison is rebuilt only when the pair or its order differs from the one shown; other
    // refreshes leave it standing.
    if (shownPair != m_comparedShown) {
        delete m_compareCard;
        m_compareCard = nullptr;
        if (!shownPair.isEmpty()) {
            m_compareCard = new CompareCard(picked[0], picked[1]);
            m_compareSlot->layout()->addWidget(m_compareCard);
        }
        m_comparedShown = shownPair;
    }
    m_compareSlot->setVisible(m_compareCard != nullptr);

    // Items are kept by id: a list change moves, adds and drops them without rebuilding the others.
    auto *list = static_cast<QVBoxLayout *>(m_list->layout());
    QSet<QString> alive;
    const int made = int(saved.size());
    // Read before the list may be hidden below. It asks about the screen itself, which decides
    // whether cards are made at once.
    const bool shown = isVisible();
    // Many new items at once: laid out once, not once per item.
    const bool batch = made - int(m_items.size()) > 4 && m_list->isVisible();
    if (batch)
        m_list->hide();
    for (int i = 0; i < made; ++i) {
        const SavedLoan &loan = saved[i];
        alive.insert(loan.id());
        SwipeItem *item = itemFor(loan);
        QLayoutItem *at = list->itemAt(i);
        // After step i, the first i + 1 places match the saved list. With A, B, C shown and B
        // deleted, step 1 finds B where C belongs and moves C there; B slides to the end and is
        // dropped by the loop below.
        if (!at || at->widget() != item) {
            list->removeWidget(item);
            list->insertWidget(i, item);
        }
        item->setSwipeEnabled(!m_comparing);
        // The first screenful is made at once when shown; the others when they come near the screen.
        // A hidden list makes none: loans saved meanwhile would all pass through the top places.
        if (item->hasChild() || (shown && i < kFirstBatch))
            static_cast<SavedCard *>(item->child())->setState(m_comparing, m_compareIds.contains(loan.id()));
        item->show();
    }
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (!alive.contains(it.key())) {
            SwipeItem *gone = it.value();
            list->removeWidget(gone);
            gone->hide();
            // This can run from within the item's own dismissal callback, so the item is hidden
            // now and destroyed once control is back in the event loop.
            gone->deleteLater();
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
    // Also ends the hiding done for a batch above.
    m_list->setVisible(!saved.isEmpty());

    // Shown once the free places are used up and the Pro flag is off. At or above the limit
    // counts, so a list that is already longer keeps the card.
    m_freeCard->setVisible(!controller->isPro() && saved.size() >= kFreeLimit);
    m_freeText->setText(QStringLiteral("Đã dùng %1/%2 chỗ lưu miễn phí").arg(saved.size()).arg(kFreeLimit));
    m_swipeNote->setVisible(!saved.isEmpty() && !m_comparing);
}

namespace {

// The Tab stops of an item's card, in the card's own order.
QList<QWidget *> stopsOf(SwipeItem *item)
{
    QList<QWidget *> stops;
    QWidget *card = item->child();
    // Hidden controls are left out, such as the check outside comparing. Visibility is judged
    // relative to the item, so a card scrolled out of sight still has its stops.
    const auto stop = [item](QWidget *w) {
        return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(item);
    };
    if (stop(card))
        stops << card;
    for (QWidget *w : card->findChildren<QWidget *>())
        if (stop(w))
            stops << w;
    return stops;
}

}  // namespace

bool SavedScreen::focusNextPrevChild(bool next)
{
    // Tab runs through the loans in list order, into cards not made yet; items were made in the
    // order loans were saved, which is not the list's.
    QWidget *focus = QApplication::focusWidget();
    const QList<SwipeItem *> ordered = items();
    int at = -1;
    // Finds the loan that holds the focus, whether on the item itself or on something in its card.
    // Focus anywhere else leaves -1, and the usual order applies.
    for (int i = 0; focus && i < ordered.size() && at < 0; ++i)
        if (ordered[i] == focus || ordered[i]->isAncestorOf(focus))
            at = i;
    if (at < 0)
        return LoanScreen::focusNextPrevChild(next);
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const QList<QWidget *> here = stopsOf(ordered[at]);
    const qsizetype k = here.indexOf(focus);
    // Moves within the card while it has another stop in that direction. A focus that is not among
    // the stops gives -1 and goes straight on to the neighbouring loan.
    if (k >= 0 && (next ? k + 1 < here.size() : k > 0)) {
        here[next ? k + 1 : k - 1]->setFocus(reason);
        return true;
    }
    const int j = at + (next ? 1 : -1);
    if (j >= 0 && j < ordered.size()) {
        SwipeItem *item = ordered[j];
        if (!item->hasChild()) {
            item->setFocus(reason);  // makes its card, which takes the focus
            return true;
        }
        const QList<QWidget *> stops = stopsOf(item);
        // Going forward enters the neighbour at its first stop, going back at its last, so both
        // directions visit the same stops.
        if (!stops.isEmpty()) {
            (next ? stops.first() : stops.last())->setFocus(reason);
            return true;
        }
    }
    // Past either end of the list: the nearest stop outside it along the window's chain.
    QWidget *w = focus;
    // The chain is a ring, so coming back to the start ends the search. The count bounds the loop
    // should the chain never return there.
    for (int guard = 0; guard < 100000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == focus)
            break;
        // Stops inside the list are passed over: the chain may hold them in another order, and the
        // search would re-enter a list it is leaving.
        if (m_list->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
            w->setFocus(reason);
            return true;
        }
    }
    return LoanScreen::focusNextPrevChild(next);
}

void SavedScreen::showEvent(QShowEvent *event)
{
    LoanScreen::showEvent(event);
    const QList<SwipeItem *> ordered = items();
    // refresh makes no cards while the screen is hidden, so the first ones are made here as it
    // appears. After that the rest follow by position.
    for (int i = 0; i < std::min<int>(kFirstBatch, int(ordered.size())); ++i)
        ordered[i]->child();
    makeCardsNearView();
}

void SavedScreen::makeCardsNearView()
{
    if (!m_scroll || !m_list || !m_list->isVisible())
        return;
    QWidget *viewport = m_scroll->viewport();
    // The view extended by its own height above and below: for a viewport 600 px high, from -600
    // to 1200. A card is thus ready before scrolling brings it in.
    const QRect near = viewport->rect().adjusted(0, -viewport->height(), 0, viewport->height());
    QLayout *list = m_list->layout();
    for (int i = 0; i < list->count(); ++i) {
        auto *item = qobject_cast<SwipeItem *>(list->itemAt(i)->widget());
        if (!item || item->hasChild())
            continue;
        if (item->width() != m_list->width())
            continue;  // not laid out yet: its place is not known
        const QRect at(item->mapTo(viewport, QPoint(0, 0)), item->size());
        if (at.top() > near.bottom())
            break;  // in list order: the rest lie further down
        if (at.intersects(near))
            item->child();
    }
}

QList<SwipeItem *> SavedScreen::items() const
{
    // Follows the layout, which has the order on screen; m_items is for finding an item by id.
    // Before the page is built the list is empty.
    QList<SwipeItem *> ordered;
    QLayout *list = m_list ? m_list->layout() : nullptr;
    for (int i = 0; list && i < list->count(); ++i)
        if (auto *item = qobject_cast<SwipeItem *>(list->itemAt(i)->widget()))
            ordered << item;
    return ordered;
}

bool SavedScreen::isComplete() const
{
    return m_items.size() == LoanScope::read(this)->saved().size();
}

// Makes the card if its item has none yet. An unknown id gives null. The cast holds because
// itemFor's factory makes nothing but SavedCards.
SavedCard *SavedScreen::cardOf(const QString &id) const
{
    SwipeItem *item = m_items.value(id);
    return item ? static_cast<SavedCard *>(item->child()) : nullptr;
}

int SavedScreen::pendingUndos() const
{
    // Settled once the undo snack bar is no longer the one showing.
    if (!m_undoSnack || dwCurrentSnack(this) != m_undoSnack)
        return 0;
    return int(m_pending.size());
}

void SavedScreen::setComparing(bool comparing)
{
    m_comparing = comparing;
    // Entering and leaving the compare mode both start from no picks, so an earlier choice does
    // not come back.
    m_compareIds.clear();
    refresh();
}

void SavedScreen::toggle(const SavedLoan &loan)
{
    if (m_compareIds.contains(loan.id())) {
        m_compareIds.removeAll(loan.id());
    } else {
        m_compareIds.append(loan.id());
        // A third pick pushes out the oldest: with A and B picked, tapping C leaves B and C.
        if (m_compareIds.size() > 2)
            m_compareIds.removeFirst();
    }
    refresh();
}

void SavedScreen::open(const SavedLoan &loan)
{
    // The loan is captured by value, so the page can be built from it whatever happens to the
    // saved list in the meantime.
    DebtWiseApp::push(this, [loan] { return new LoanResultScreen(loan.input(), loan); });
}

void SavedScreen::delete_(LoanController *controller, SavedLoan loan)
{
    // Once the last undo offer has gone, its loans are given up for good. Left in the stack, they
    // would be brought back by repeated undos of this new deletion.
    if (pendingUndos() == 0)
        m_pending.clear();
    // Deleted from the keyboard: focus goes on to the card that takes its place.
    SwipeItem *gone = m_items.value(loan.id());
    // The focus has to be read before the removal, which may take the item out of the list.
    const QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = gone && focus && (gone == focus || gone->isAncestorOf(focus));
    const int position = controller->remove(loan);
    if (position < 0)
        return;
    if (hadFocus) {
        const QList<SwipeItem *> left = items();
        // The position now belongs to the next loan, or lies past the end if the last one went:
        // deleting index 2 of three leaves two, and index 1 takes the focus. An empty list has
        // nothing to focus.
        if (!left.isEmpty())
            static_cast<SavedCard *>(left.at(std::min<int>(position, int(left.size()) - 1))->child())->tappable()->setFocus(Qt::TabFocusReason);
    }
    m_compareIds.removeAll(loan.id());
    // Kept with its former place, as a stack: consecutive deletions can be undone one by one while
    // the offer is showing.
    m_pending.append({loan, position});
    showUndo();
}

void SavedScreen::showUndo()
{
    // Names the latest deletion still open. With none left, the remembered snack bar is forgotten,
    // so pendingUndos gives 0.
    if (m_pending.isEmpty()) {
        m_undoSnack = nullptr;
        return;
    }
    QPointer<SavedScreen> self(this);
    m_undoSnack = dwShowSnack(this, QStringLiteral("Đã xoá “") + m_pending.last().loan.name() + QStringLiteral("”"),
                              std::chrono::milliseconds::zero(), DwSnackAction{QStringLiteral("Hoàn tác"), [self] {
                                                                                 if (self)
                                                                                     self->undo();
                                                                             }});
}

void SavedScreen::undo()
{
    if (m_pending.isEmpty())
        return;
    // The latest deletion goes back first, which makes each stored position right again. From A,
    // B, C, deleting A and then B stores 0 twice; undoing puts B before C, then A before B.
    // showUndo then offers the next one.
    const Pending last = m_pending.takeLast();
    LoanScope::read(this)->restore(last.loan, last.position);
    showUndo();
}
