/*
 * Shows a row of choices as child cells over a rounded track. The selected index lives only in the
 * config: a tap or key calls select, which tells the owner, and the highlight moves once the owner
 * sets a new config. That leads to rebuild, which matches the cells to the segments, updates each
 * one and lays them out again.
 */
#include "core/design/lark_segmented_control.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "core/design/segment_painting.h"
#include "toolkit/animated_value.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr qreal kSegmentIconSize = 18;

class SegmentCell : public View {
public:
    SegmentCell(LarkSegmentedControl *control, int index)
        : View(control), m_control(control), m_index(index),
          m_selected(this, LarkSegmentedControl::kDuration, Curves::linear, [this] { update(); })
    {
        AccessibleControl::setRole(this, QAccessible::RadioButton);
        // Makes the cell repaint when the pointer enters or leaves, which the hover tint in
        // paintEvent relies on.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }

    void setSegment(const LarkSegment &segment, bool selected, int controlHeight, bool animate)
    {
        m_segment = segment;
        m_controlHeight = controlHeight;
        setAccessibleName(segment.label);
        AccessibleControl::setChecked(this, selected);
        AccessibleControl::setSelected(this, selected);
        // A control that is not visible jumps to the new state, so it later appears with the right
        // cell already filled.
        if (animate)
            m_selected.setTarget(selected ? 1.0 : 0.0);
        else
            m_selected.jumpTo(selected ? 1.0 : 0.0);
        update();
    }

    double selectedness() const { return m_selected.value(); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_down = true;
            event->accept();
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_down || event->button() != Qt::LeftButton)
            return;
        m_down = false;
        // A release outside the cell cancels the tap. The call comes last because the owner's
        // callback may rebuild the cells.
        if (rect().contains(event->position().toPoint()))
            m_control->select(m_index);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const double s = m_selected.value();
        SegmentLook look{.radius = m_controlHeight / 2.0,
                         .ink = lerpColor(c.inkMuted, c.onInk, s),
                         .font = font(),
                         .insetH = 6,
                         .icon = m_segment.icon,
                         .iconSize = kSegmentIconSize};
        look.fill = c.ink;
        // At s = 0.5 an opaque ink fill is half transparent, and at 0 the track shows through.
        look.fill.setAlphaF(look.fill.alphaF() * s);
        // The hover tint waits until the cell has fully faded out, so it never mixes with the
        // fill.
        if (s == 0 && underMouse()) {
            look.hover = c.ink;
            look.hover.setAlphaF(0.05);
        }
        look.font.setPixelSize(13);
        look.font.setWeight(QFont::DemiBold);
        paintSegment(p, QRectF(rect()), m_segment.label, look);
    }

private:
    LarkSegmentedControl *m_control;
    int m_index;
    LarkSegment m_segment;
    int m_controlHeight = 44;
    // Runs between 0 and 1 and drives both the fill and the label colour, so the old cell fades
    // out while the new one fades in.
    AnimatedValue<double> m_selected;
    bool m_down = false;
};

}  // namespace

LarkSegmentedControl::LarkSegmentedControl(LarkSegmentedControlConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_focus(new KeyboardFocus(this))
{
    AccessibleControl::setRole(this, QAccessible::Grouping);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rebuild();
}

void LarkSegmentedControl::configUpdated(const LarkSegmentedControlConfig &)
{
    rebuild();
}

void LarkSegmentedControl::rebuild()
{
    const LarkSegmentedControlConfig &c = config();
    // A cell may be the one whose tap led here: let it finish before it goes.
    while (m_cells.size() > c.segments.size()) {
        // Cells leave and join at the end of the list, so the index each one was given at creation
        // stays right.
        QWidget *cell = m_cells.takeLast();
        cell->hide();
        cell->deleteLater();
    }
    while (m_cells.size() < c.segments.size()) {
        auto *cell = new SegmentCell(this, int(m_cells.size()));
        // A child created under a parent that is already visible stays hidden until it is shown.
        cell->show();
        m_cells.append(cell);
    }
    // The two lists now have the same length, so one index serves both. A selectedIndex outside
    // them marks no cell.
    for (int i = 0; i < m_cells.size(); ++i)
        static_cast<SegmentCell *>(m_cells[i])->setSegment(c.segments[i], i == c.selectedIndex, c.height, isVisible());
    QStringList labels;
    for (const LarkSegment &s : c.segments)
        labels << s.label;
    // The owner may name the control itself; otherwise its choices name it.
    const QString fallbackName = labels.join(QStringLiteral(" / "));
    if (accessibleName().isEmpty() || accessibleName() == property("larkDefaultName").toString()) {
        setAccessibleName(fallbackName);
        setProperty("larkDefaultName", fallbackName);
    }
    setFixedHeight(c.height);
    relayout();
    update();
}

QList<QWidget *> LarkSegmentedControl::segmentViews() const
{
    return m_cells;
}

QRect LarkSegmentedControl::selectedPillRect() const
{
    const int i = config().selectedIndex;
    // An index outside the cells, such as -1, gives an invalid rectangle, which makes paintEvent
    // put the focus ring round the whole control.
    if (i < 0 || i >= m_cells.size())
        return {};
    return m_cells[i]->geometry();
}

QSize LarkSegmentedControl::sizeHint() const
{
    // The size and weight must match those in the cell's paintEvent, or the hint would measure a
    // different font.
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    const QFontMetricsF fm(f);
    qreal widest = 0;
    for (const LarkSegment &s : config().segments)
        widest = std::max(widest, fm.horizontalAdvance(s.label));
    const int n = int(config().segments.size());
    // Allows every segment the widest label plus 24: a widest label of 60 and three segments give
    // 84 * 3 = 252, plus the inset on both sides. An empty list is sized as one segment.
    return QSize(int(std::ceil((widest + 24) * std::max(1, n))) + 2 * kInset, config().height);
}

QSize LarkSegmentedControl::minimumSizeHint() const
{
    return QSize(0, config().height);
}

void LarkSegmentedControl::select(int index)
{
    if (index < 0 || index >= config().segments.size())
        return;
    // A copy, because the callback may set a new config and so replace the function while it runs.
    // Nothing is selected here; that waits for the owner.
    const std::function<void(int)> onChanged = config().onChanged;
    if (onChanged)
        onChanged(index);
}

void LarkSegmentedControl::resizeEvent(QResizeEvent *)
{
    relayout();
}

void LarkSegmentedControl::relayout()
{
    const int n = int(m_cells.size());
    if (n == 0)
        return;
    const QRectF inner = QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < n; ++i)
        m_cells[i]->setGeometry(segmentSlot(inner, n, i, rtl));
}

void LarkSegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const qreal radius = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(c.track);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    if (hasFocus() && m_focus->isVisible()) {
        const QRect pill = selectedPillRect();
        // The ring lies 2 points outside the selected cell, and its radius grows by the same 2 to
        // keep the curves parallel: a cell 38 high gets radius 21.
        KeyboardFocus::paintRing(p, pill.isValid() ? QRectF(pill).adjusted(-2, -2, 2, 2) : QRectF(rect()),
                                 pill.isValid() ? pill.height() / 2.0 + 2 : radius, c.ink);
    }
}

void LarkSegmentedControl::keyPressEvent(QKeyEvent *event)
{
    const int n = int(config().segments.size());
    const int current = config().selectedIndex;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int next = -1;
    switch (event->key()) {
    case Qt::Key_Left:
        // Arrows follow the screen, so their directions swap in a right-to-left layout.
        next = rtl ? current + 1 : current - 1;
        break;
    case Qt::Key_Right:
        next = rtl ? current - 1 : current + 1;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = n - 1;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // These keys report the current choice again, so the check for an unchanged index below
        // lets them through.
        next = current;
        break;
    default:
        View::keyPressEvent(event);
        return;
    }
    event->accept();
    // This comes before the clamp, whose upper bound would be -1 for an empty list, below its
    // lower bound.
    if (n == 0)
        return;
    if (current < 0 && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right))
        next = 0;
    // With three segments and the last one current, a step forward gives 3, is clamped to 2 and
    // reports nothing. With no selection, Space turns -1 into 0 and picks the first segment.
    next = std::clamp(next, 0, n - 1);
    // Past either end nothing changes.
    if (next == current && event->key() != Qt::Key_Space && event->key() != Qt::Key_Return
        && event->key() != Qt::Key_Enter)
        return;
    select(next);
}
