/*
 * Implements selection widgets whose look follows a state given from outside: a tap only runs a
 * callback, and the selected look changes when a new config or setter call brings the new state.
 * That state goes to accessibility at once and to an animated value between 0 and 1, whose ticks
 * call update() so that painting can blend colours by it. The chip row holds chips in a wide strip
 * inside a scroll area, filters their events to tell a drag from a tap, and widens itself over its
 * parent's padding. The segmented control keeps one child per entry and hands each tap's index to
 * its subclass.
 */
#include "presentation/samples/debt_wise/dw_selection.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "toolkit/material_icon.h"
#include "toolkit/tween.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kSelectionBorder = 1.5;

TextStyle selectionWeighted(const TextStyle &style, int weight)
{
    TextStyle s = style;
    s.weight = weight;
    return s;
}
}  // namespace

// ---- DwChip

namespace {
constexpr int kChipInset = 16;
constexpr qreal kCheckSize = 18;
constexpr qreal kCheckGap = 6;
}  // namespace

DwChip::DwChip(DwChipConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config)), m_selected(this, LoanMotion::state, Curves::linear, [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The constructor parameter hides the config() method and has already been moved from, so the
    // stored config must be read through this->.
    m_selected.jumpTo(this->config().selected ? 1.0 : 0.0);
    configUpdated(this->config());
}

// The chip compares nothing with the previous config; it applies the whole current one, which is
// why the constructor can call this directly. A hidden chip jumps to its end state, so it does not
// play a transition when it is first shown.
void DwChip::configUpdated(const DwChipConfig &)
{
    if (isVisible())
        m_selected.setTarget(config().selected ? 1.0 : 0.0);
    else
        m_selected.jumpTo(config().selected ? 1.0 : 0.0);
    setTappable(bool(config().onTap));
    setAccessibleName(config().labelText);
    AccessibleControl::setSelected(this, config().selected);
    // The size hint depends on both the label and the selected flag, so the layout has to ask for
    // it again.
    updateGeometry();
    update();
}

QFont DwChip::labelFont(bool selected) const
{
    return dwFont(selectionWeighted(LoanType::label, selected ? 700 : 600), this);
}

// Measures with the weight that will be painted, then adds the insets and, when selected, room for
// the check mark. A selected label 50.3 wide gives 50.3 + 32 + 24 = 106.3, rounded up to 107;
// unselected, a label of the same width gives 83. Selecting a chip therefore widens it and moves
// its neighbours.
QSize DwChip::sizeHint() const
{
    const bool sel = config().selected;
    qreal w = QFontMetricsF(labelFont(sel)).horizontalAdvance(config().labelText) + 2 * kChipInset;
    if (sel)
        w += kCheckSize + kCheckGap;
    return QSize(int(std::ceil(w)), kHeight);
}

void DwChip::activate()
{
    // Works on a copy, because the callback may set a new config on this chip and so replace the
    // function while it is still running.
    const std::function<void()> onTap = config().onTap;
    if (onTap)
        onTap();
}

void DwChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LoanColors c = dw(this);
    // Colours follow the animated t, while weight, check mark and width follow the flag and switch
    // at once. This keeps the drawn content in step with sizeHint(), which also goes by the flag.
    const double t = m_selected.value();
    const bool sel = config().selected;
    const QRectF box = rect();
    const QPainterPath pill = dwRoundedPath(box, LoanRadius::pill);
    p.fillPath(pill, lerpColor(c.surface, c.surfaceTint, t));
    if (isTappable())
        dwPaintInk(p, pill, c.ripple, isHovered(), isPressed());
    // A stroke is centred on its path, so moving the path in by half the pen width (0.75) keeps
    // the whole border inside the widget.
    const qreal h = kSelectionBorder / 2;
    p.strokePath(dwRoundedPath(box.adjusted(h, h, -h, -h), LoanRadius::pill),
                 QPen(lerpColor(c.lineStrong, c.primary, t), kSelectionBorder));

    const TextStyle style = selectionWeighted(LoanType::label, sel ? 700 : 600);
    const QFont f = labelFont(sel);
    const QColor ink = lerpColor(c.ink, c.onTint, t);
    const qreal labelWidth = QFontMetricsF(f).horizontalAdvance(config().labelText);
    const qreal content = labelWidth + (sel ? kCheckSize + kCheckGap : 0);
    // Centres check mark and label as one block, but never starts it before the 16 px inset; in a
    // chip that is too narrow the content runs over on the right.
    qreal x = std::max<qreal>(kChipInset, (box.width() - content) / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (sel) {
        // Right to left, the label is drawn at x and the check mark after it; otherwise the check
        // mark takes x and the label moves on by 24.
        const qreal ix = rtl ? x + labelWidth + kCheckGap : x;
        MaterialIcons::paint(p, QRectF(ix, (box.height() - kCheckSize) / 2, kCheckSize, kCheckSize),
                             QStringLiteral("check_rounded"), kCheckSize, c.onTint);
        if (!rtl)
            x += kCheckSize + kCheckGap;
    }
    const qreal lineBox = dwLineHeight(style, f);
    dwDrawLine(p, QPointF(x, (box.height() - lineBox) / 2 + dwBaseline(style, f)), style, f, config().labelText, ink);
    if (showsFocusRing())
        dwPaintFocusRing(p, box, LoanRadius::pill, c);
}

// ---- DwChipRow

DwChipRow::DwChipRow(DwChipRowConfig config, QWidget *parent)
    : QScrollArea(parent), Configurable(std::move(config)), m_strip(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    m_strip->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(m_strip);
    row->setSpacing(8);
    // Keeps the strip at exactly the size its layout asks for, so it can grow wider than the
    // viewport and leave something to scroll.
    row->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(m_strip);
    // The scroll area fills its widget's background; the chips sit on the page.
    m_strip->setAutoFillBackground(false);
    // The strip is watched as well as the chips, so a drag can also start in the gaps between
    // them.
    m_strip->installEventFilter(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An empty previous config makes every chip count as new.
    configUpdated({});
}

void DwChipRow::configUpdated(const DwChipRowConfig &previous)
{
    ChildSlot::replace(m_strip, previous.chips, config().chips);
    auto *row = static_cast<QHBoxLayout *>(m_strip->layout());
    // Empties the layout without touching the chips: deleting a layout item does not delete its
    // widget. Adding them again then gives the order of the new list, with null entries skipped.
    while (QLayoutItem *item = row->takeAt(0))
        delete item;
    // The reach is added to the inset because the row itself starts that much further out; the two
    // cancel, and the unscrolled chips stay where the layout put the row.
    row->setContentsMargins(config().inset + m_reach);
    for (QWidget *chip : config().chips) {
        if (!chip)
            continue;
        row->addWidget(chip);
        chip->removeEventFilter(this);
        chip->installEventFilter(this);
    }
    m_strip->adjustSize();
    setFixedHeight(m_strip->sizeHint().height());
    updateGeometry();
}

QSize DwChipRow::sizeHint() const
{
    // Leaves the reach out of the wish for width. Otherwise the padding the row covers would be
    // asked for again as part of its own slot. Beyond 480 the chips scroll instead of asking for
    // more.
    const int chips = m_strip->sizeHint().width() - m_reach.left() - m_reach.right();
    return QSize(std::min(chips, 480), m_strip->sizeHint().height());
}

bool DwChipRow::event(QEvent *event)
{
    // The base class goes first, so the viewport and the scroll range have their new size before
    // the reveal reads them.
    const bool done = QScrollArea::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::ParentChange)
        reachParentEdges();
    if (event->type() == QEvent::Resize)
        applyReveal();
    return done;
}

void DwChipRow::reveal(QWidget *chip)
{
    // The pointer turns null if the chip is deleted, and applyReveal() also skips a chip that no
    // longer sits in the strip, so a stale request does nothing.
    m_revealed = chip;
    applyReveal();
}

void DwChipRow::applyReveal()
{
    // Until the row has its place, its width and reach are not final: each new one scrolls again.
    // The chip keeps its margin even while in view (ensureWidgetVisible leaves a visible one be).
    if (!m_revealed || m_revealed->parentWidget() != m_strip)
        return;
    // The larger reach serves as the margin on both sides, which keeps the revealed chip off the
    // parent's padding that the row covers.
    const int margin = std::max(m_reach.left(), m_reach.right());
    const int view = viewport()->width();
    const int content = m_strip->width();
    const QRect chip = m_revealed->geometry();
    QScrollBar *bar = horizontalScrollBar();
    // The strip's left edge in the viewport for a scroll value, and back.
    const bool rtl = isRightToLeft();
    // Left to right, scrolling moves the strip's left edge to -value. Right to left, value 0 lines
    // up the right edges, so the left edge starts at view - content and moves right as the value
    // grows.
    const auto edgeAt = [&](int value) { return rtl ? view - content + value : -value; };
    const auto valueAt = [&](int edge) { return rtl ? edge - view + content : -edge; };
    // The bounds for the strip's edge that keep the chip inside both margins. With a view of 300,
    // a margin of 16 and a chip from 400 to 479, they are -384 and -196; an unscrolled
    // left-to-right strip has edge 0, is clamped to -196, and the bar goes to 196. When the chip
    // is too wide for both margins the bounds cross, which std::clamp does not allow, so the chip
    // is centred instead.
    const int lowest = margin - chip.left();
    const int highest = view - margin - chip.right() - 1;
    const int edge = lowest > highest ? view / 2 - chip.center().x() : std::clamp(edgeAt(bar->value()), lowest, highest);
    bar->setValue(valueAt(edge));
}

// Tells a geometry given by the layout from the one set here by comparing with m_ownGeometry;
// without that check each widened geometry would be taken for a new slot. The flag covers the move
// and resize events that setGeometry() sends while it runs.
void DwChipRow::reachParentEdges()
{
    QWidget *parent = parentWidget();
    if (m_reaching || !parent || isWindow() || geometry() == m_ownGeometry)
        return;
    // Any other geometry is the slot a layout gave the row.
    const QRect slot = geometry();
    // QRect::right() is the last pixel inside, hence the - 1. A slot from 16 to 303 in a parent
    // 320 wide gives 16 on each side, and the row then covers 0 to 319. A slot beyond the parent's
    // edge counts as 0.
    const QMargins reach(std::max(0, slot.left()), 0, std::max(0, parent->width() - slot.right() - 1), 0);
    m_ownGeometry = slot.adjusted(-reach.left(), 0, reach.right(), 0);
    if (reach != m_reach) {
        m_reach = reach;
        m_strip->layout()->setContentsMargins(config().inset + m_reach);
        m_strip->adjustSize();
        applyReveal();
    }
    if (m_ownGeometry != slot) {
        m_reaching = true;
        setGeometry(m_ownGeometry);
        m_reaching = false;
    }
}

QSize DwChipRow::minimumSizeHint() const
{
    // No minimum width: the layout may squeeze the row as far as it likes, since the chips scroll,
    // but the height has to hold a full chip.
    return QSize(0, m_strip->sizeHint().height());
}

void DwChipRow::wheelEvent(QWheelEvent *event)
{
    // Only a sideways wheel (or a Shift-turned one) scrolls the chips; an upright one is the page's.
    QScrollBar *bar = horizontalScrollBar();
    // Pixel deltas are used as they are when the device sends them. Otherwise a wheel step of 120
    // counts as 48 px, so a sideways turn of -240 gives -96 and scrolls 96 further.
    const QPoint pixels = event->pixelDelta();
    const QPoint steps = event->angleDelta();
    const bool shifted = event->modifiers() & Qt::ShiftModifier;
    int delta = 0;
    if (!pixels.isNull() && std::abs(pixels.x()) > std::abs(pixels.y()))
        delta = pixels.x();
    else if (pixels.isNull() && std::abs(steps.x()) > std::abs(steps.y()))
        delta = steps.x() / 120 * 48;
    else if (shifted)
        delta = (pixels.isNull() ? steps.y() / 120 * 48 : pixels.y());
    // Ignoring the event lets it travel on to the parent, so the page still scrolls when the turn
    // is upright or all chips fit.
    if (delta == 0 || bar->maximum() == 0) {
        event->ignore();
        return;
    }
    // The user has taken over, so a later resize must not pull the revealed chip back.
    m_revealed = nullptr;
    bar->setValue(bar->value() - delta);
    event->accept();
}

bool DwChipRow::eventFilter(QObject *watched, QEvent *event)
{
    // The release sent below passes through this same filter and has to reach the chip untouched.
    if (m_replaying)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (widget && widget != m_strip) {
            // Keyboard focus replaces an earlier reveal, or the next resize would scroll back to
            // that other chip.
            m_revealed = nullptr;
            ensureWidgetVisible(widget, std::max(m_reach.left(), m_reach.right()), 0);
        }
        break;
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            // The press is only noted and still goes on to the chip, so a plain click works as
            // usual.
            m_pressing = true;
            m_dragging = false;
            // Global coordinates are needed because the chip moves under the pointer while the row
            // scrolls; a position relative to the chip would shift with it.
            m_pressAt = e->globalPosition();
            m_pressScroll = horizontalScrollBar()->value();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!m_pressing)
            break;
        const qreal dx = e->globalPosition().x() - m_pressAt.x();
        // A drag starts only past the platform's drag distance and only if there is something to
        // scroll. When all chips fit, a shaky click remains a tap.
        if (!m_dragging && std::abs(dx) >= QApplication::startDragDistance() && horizontalScrollBar()->maximum() > 0) {
            m_dragging = true;
            m_revealed = nullptr;
        }
        if (m_dragging) {
            // Counts from the scroll value at the press, not from the last move, so rounding does
            // not add up: from 50, a pointer 30 px to the left gives 80. The move is kept from the
            // chip.
            horizontalScrollBar()->setValue(m_pressScroll - int(std::lround(dx)));
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            break;
        // Both flags are cleared before the replay, so the next press starts afresh. A drag begun
        // on the strip itself has no chip to release and falls through to the base class.
        const bool dragged = m_dragging;
        m_pressing = m_dragging = false;
        if (dragged && widget && widget != m_strip) {
            // The chip still holds its press: end it outside, so it lets go without a tap.
            m_replaying = true;
            const QPointF outside(-1e4, -1e4);
            QMouseEvent release(QEvent::MouseButtonRelease, outside, widget->mapToGlobal(outside), Qt::LeftButton,
                                Qt::NoButton, e->modifiers());
            QCoreApplication::sendEvent(widget, &release);
            m_replaying = false;
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

// ---- DwSegmented

class DwSegmentedBase::Segment : public Tappable {
public:
    Segment(DwSegmentedBase *owner, int index)
        : Tappable(owner), m_owner(owner), m_index(index),
          m_selected(this, LoanMotion::state, Curves::linear, [this] { update(); })
    {
        AccessibleControl::setRole(this, QAccessible::Button);
        m_selected.jumpTo(0.0);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    void set(const QString &labelText, bool selected)
    {
        m_label = labelText;
        m_isSelected = selected;
        setAccessibleName(labelText);
        AccessibleControl::setSelected(this, selected);
        if (isVisible())
            m_selected.setTarget(selected ? 1.0 : 0.0);
        else
            m_selected.jumpTo(selected ? 1.0 : 0.0);
        update();
    }
    bool selected() const { return m_isSelected; }
    QString label() const { return m_label; }

    // Always measures at the bold weight, so that, unlike a chip, a segment asks for the same
    // width whether selected or not.
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(dwFont(selectionWeighted(LoanType::label, 700), this));
        return QSize(int(std::ceil(fm.horizontalAdvance(m_label))) + 16, DwSegmentedBase::kHeight - 8);
    }
    // Lets segments shrink far below their label's width; paintEvent() then scales the text down.
    QSize minimumSizeHint() const override { return QSize(16, DwSegmentedBase::kHeight - 8); }

protected:
    void activate() override
    {
        // The owner may rebuild (or delete) its segments in the callback.
        DwSegmentedBase *owner = m_owner;
        const int index = m_index;
        owner->segmentTapped(index);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const LoanColors c = dw(this);
        const double t = m_selected.value();
        const QRectF box = rect();
        const QPainterPath pill = dwRoundedPath(box, LoanRadius::pill);
        p.fillPath(pill, dwAlpha(c.surfaceTint, t));
        dwPaintInk(p, pill, c.ripple, isHovered(), isPressed());
        const qreal h = kSelectionBorder / 2;
        p.strokePath(dwRoundedPath(box.adjusted(h, h, -h, -h), LoanRadius::pill),
                     QPen(dwAlpha(c.primary, t), kSelectionBorder));

        // One line, scaled down to fit inside the 8-px inset.
        const TextStyle style = selectionWeighted(LoanType::label, m_isSelected ? 700 : 600);
        const QFont f = dwFont(style, this);
        const qreal natural = dwTextWidth(style, f, m_label);
        // The lower bound of 1 keeps the scale above zero in a segment narrower than its inset. A
        // label 120 wide in a 100 px segment has room for 84 and is drawn at 0.7.
        const qreal room = std::max<qreal>(1, box.width() - 16);
        const qreal scale = natural > room ? room / natural : 1.0;
        const qreal lineBox = dwLineHeight(style, f);
        // With the origin at the centre, scaling shrinks the label evenly towards the middle, and
        // the text is placed from minus half its natural size.
        p.translate(box.center());
        p.scale(scale, scale);
        dwDrawLine(p, QPointF(-natural / 2, -lineBox / 2 + dwBaseline(style, f)), style, f, m_label,
                   lerpColor(c.inkMuted, c.onTint, t));
        // The focus ring is laid out in widget coordinates, so the label's shift and scale must be
        // gone first.
        p.resetTransform();
        if (showsFocusRing())
            dwPaintFocusRing(p, box, LoanRadius::pill, c);
    }

private:
    DwSegmentedBase *m_owner;
    int m_index;
    QString m_label;
    bool m_isSelected = false;
    AnimatedValue<double> m_selected;
};

DwSegmentedBase::DwSegmentedBase(QWidget *parent) : View(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QWidget *DwSegmentedBase::segmentAt(int index) const
{
    // value() returns null for an index out of range, so callers must expect null.
    return m_segments.value(index);
}

bool DwSegmentedBase::isSelected(int index) const
{
    const Segment *s = m_segments.value(index);
    return s && s->selected();
}

// Adds and removes only at the end, so a segment's stored index always equals its place in the
// list. The others are reused, which lets a change of selection animate from the old state.
// Deleting a segment also takes it out of the layout.
void DwSegmentedBase::setSegments(const QList<std::pair<QString, bool>> &segments)
{
    while (m_segments.size() > segments.size())
        delete m_segments.takeLast();
    while (m_segments.size() < segments.size()) {
        auto *s = new Segment(this, int(m_segments.size()));
        layout()->addWidget(s);
        m_segments.append(s);
    }
    for (int i = 0; i < segments.size(); ++i)
        m_segments[i]->set(segments[i].first, segments[i].second);
}

void DwSegmentedBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(dwRoundedPath(rect(), LoanRadius::pill), dw(this).surfaceSunken);
}

// ---- DwStatusChip

DwStatusChip::DwStatusChip(DwStatusChipConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    configUpdated({});
}

void DwStatusChip::configUpdated(const DwStatusChipConfig &)
{
    setAccessibleName(config().labelText);
    // The chip has a fixed size, so each new label has to set it again. A text 40.2 wide gives 41
    // + 24 = 65, about 12 on either side.
    setFixedSize(sizeHint());
    update();
}

QSize DwStatusChip::sizeHint() const
{
    const TextStyle style = selectionWeighted(LoanType::caption, 700);
    return QSize(int(std::ceil(dwTextWidth(style, dwFont(style, this), config().labelText))) + 24, kHeight);
}

void DwStatusChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LoanColors c = dw(this);
    const bool pro = config().isPro;
    p.fillPath(dwRoundedPath(rect(), LoanRadius::pill), pro ? c.accent : c.surfaceTint);
    const TextStyle style = selectionWeighted(LoanType::caption, 700);
    const QFont f = dwFont(style, this);
    const qreal w = dwTextWidth(style, f, config().labelText);
    const qreal lineBox = dwLineHeight(style, f);
    dwDrawLine(p, QPointF((width() - w) / 2, (height() - lineBox) / 2 + dwBaseline(style, f)), style, f,
               config().labelText, pro ? c.onAccent : c.onTint);
}

// ---- DwCheck

DwCheck::DwCheck(bool ticked, QWidget *parent)
    : View(parent), m_ticked(ticked), m_tick(this, LoanMotion::state, Curves::linear, [this] { update(); })
{
    setFixedSize(24, 24);
    m_tick.jumpTo(ticked ? 1.0 : 0.0);
    AccessibleControl::setRole(this, QAccessible::CheckBox);
    AccessibleControl::setChecked(this, ticked);
}

void DwCheck::setTicked(bool ticked)
{
    // Without this return, repeating the same state would make a visible box set its animation
    // target again for nothing.
    if (ticked == m_ticked)
        return;
    m_ticked = ticked;
    if (isVisible())
        m_tick.setTarget(ticked ? 1.0 : 0.0);
    else
        m_tick.jumpTo(ticked ? 1.0 : 0.0);
    AccessibleControl::setChecked(this, ticked);
    update();
}

void DwCheck::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LoanColors c = dw(this);
    const double t = m_tick.value();
    // Half of the 2 px pen, so the outline stays inside the 24 px box; the radius is smaller by
    // the same 1, which puts the outer edge of the stroke at the full radius.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath shape = dwRoundedPath(box, LoanRadius::sm - 1);
    p.fillPath(shape, dwAlpha(c.primary, t));
    p.strokePath(shape, QPen(lerpColor(c.lineStrong, c.primary, t), 2));
    if (t > 0) {
        // Fades the tick in and out with the fill; at 0 it is not drawn at all.
        p.setOpacity(t);
        MaterialIcons::paint(p, rect(), QStringLiteral("check_rounded"), 18, c.onPrimary);
    }
}
