/*
 * Lays equal segments over a pill track and slides a thumb beneath the selected one. setSegments()
 * takes labels, selection and sizes, reuses, adds or drops child cells, gives the thumb its new
 * target and places the cells through relayout(). The view paints track and thumb, and the cells,
 * being its children, paint their labels on top. Taps and keys end in choose() without touching
 * m_selected, which is assigned in setSegments(), so the thumb moves when new segments are set.
 */
#include "core/design/lark_segmented_toggle.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tappable.h"
#include "core/design/theme_data.h"
#include "toolkit/box_shadow.h"
#include "toolkit/tween.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

// One option: takes the whole segment's taps; the toggle itself holds the keyboard focus.
class ToggleSegment : public Tappable {
public:
    ToggleSegment(LarkSegmentedToggleView *toggle, int index) : Tappable(toggle), m_toggle(toggle), m_index(index)
    {
        AccessibleControl::setRole(this, QAccessible::Button);
        setFocusPolicy(Qt::NoFocus);
    }

    void setLabel(const QString &label, bool selected)
    {
        m_label = label;
        m_isSelected = selected;
        setAccessibleName(label);
        AccessibleControl::setSelected(this, selected);
        update();
    }

protected:
    void activate() override { m_toggle->choose(m_index); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const LarkColors c = lark(this);
        p.setFont(larkTextStyle(14, 700).font(font()));
        p.setPen(m_isSelected ? c.ink : c.inkMuted);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_label);
    }

private:
    LarkSegmentedToggleView *m_toggle;
    int m_index;
    QString m_label;
    bool m_isSelected = false;
};

LarkSegmentedToggleView::LarkSegmentedToggleView(QWidget *parent)
    : View(parent), m_thumb(this, kDuration, Curves::easeOutCubic, [this] { update(); }),
      m_focus(new KeyboardFocus(this))
{
    AccessibleControl::setRole(this, QAccessible::Grouping);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LarkSegmentedToggleView::setSegments(const QStringList &labels, int selected, qreal segmentWidth, qreal height)
{
    const int n = int(labels.size());
    m_labels = labels;
    // A label longer than the given width (a translation) widens every segment rather than being cut.
    const QFontMetricsF fm(larkTextStyle(14, 700).font(font()));
    qreal widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, fm.horizontalAdvance(label));
    // The width is shared, so one long label widens them all: with 64 asked for and a widest label
    // of 70.3, each segment gets 71 + 16 = 87.
    m_segmentWidth = std::max(segmentWidth, std::ceil(widest) + 2 * kLabelPadding);
    m_height = height;
    // std::clamp needs its upper bound to be no lower than the lower one, so an empty list takes 0
    // instead of clamping to -1.
    m_selected = n > 0 ? std::clamp(selected, 0, n - 1) : 0;
    // Cells go from and are added at the end, so the index each one was built with stays equal to
    // its place in m_cells.
    while (m_cells.size() > n) {
        // A segment may be the one whose tap led here: let it finish before it goes.
        QWidget *cell = m_cells.takeLast();
        cell->hide();
        cell->deleteLater();
    }
    while (m_cells.size() < n) {
        auto *cell = new ToggleSegment(this, int(m_cells.size()));
        // A child created after its parent is already visible stays hidden until it is shown.
        cell->show();
        m_cells.append(cell);
    }
    for (int i = 0; i < n; ++i)
        static_cast<ToggleSegment *>(m_cells[i])->setLabel(labels[i], i == m_selected);
    // Spreads the indexes evenly over -1 to 1: three segments give -1, 0 and 1. A single one takes
    // 0, which avoids dividing by zero.
    const double align = n > 1 ? 2.0 * m_selected / (n - 1) - 1 : 0.0;
    m_thumb.setTarget(align);
    const QString fallbackName = labels.join(QStringLiteral(" / "));
    // The joined labels serve as a name only while nobody has set another one. The property
    // remembers the last default, so it can follow new labels while a name given by the owner is
    // kept.
    if (accessibleName().isEmpty() || accessibleName() == property("larkDefaultName").toString()) {
        setAccessibleName(fallbackName);
        setProperty("larkDefaultName", fallbackName);
    }
    setFixedSize(sizeHint());
    // Called directly because a size that stays the same brings no resize event, although cells
    // may have been added or changed width.
    relayout();
    update();
}

QSize LarkSegmentedToggleView::sizeHint() const
{
    // The 8 is a 4 pixel margin on both sides: three segments of 64 make 200 wide.
    return QSize(int(std::ceil(m_labels.size() * m_segmentWidth + 8)), int(std::ceil(m_height)));
}

void LarkSegmentedToggleView::relayout()
{
    // The option order is the reading order of its labels, so it mirrors right-to-left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int n = int(m_cells.size());
    for (int i = 0; i < n; ++i) {
        const int slot = rtl ? n - 1 - i : i;
        m_cells[i]->setGeometry(QRectF(4 + slot * m_segmentWidth, 4, m_segmentWidth, m_height - 8).toRect());
    }
}

void LarkSegmentedToggleView::resizeEvent(QResizeEvent *)
{
    relayout();
}

QRectF LarkSegmentedToggleView::thumbRect() const
{
    const qreal innerWidth = width() - 8;
    double align = m_thumb.value();
    if (layoutDirection() == Qt::RightToLeft)
        align = -align;
    // Maps -1 to 1 onto the free travel inside the margins. At width 200 with segments of 64, the
    // travel is 128, so the thumb sits at 4, 68 or 132, matching the cells placed by relayout().
    // Negating the value right-to-left mirrors it as the cells are mirrored.
    const qreal x = 4 + (align + 1) / 2 * (innerWidth - m_segmentWidth);
    return QRectF(x, 4, m_segmentWidth, m_height - 8);
}

void LarkSegmentedToggleView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const qreal r = std::min(m_height, height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(c.fill);
    p.drawRoundedRect(QRectF(rect()), r, r);
    if (m_labels.isEmpty())
        return;
    const QRectF thumb = thumbRect();
    const qreal tr = std::min(m_height, thumb.height() / 2);
    paintBoxShadows(p, thumb, tr, {BoxShadow{QColor(0, 0, 0, 0x14), QPointF(0, 2), 6, 0}});
    const bool light = themeOf(this).colorScheme.brightness == Brightness::light;
    p.setBrush(light ? QColor(Qt::white) : c.line);
    p.drawRoundedRect(thumb, tr, tr);
    // The ring lies 2 pixels outside the thumb, and its radius grows by the same 2 so the two
    // curves stay parallel.
    if (hasFocus() && m_focus->isVisible())
        KeyboardFocus::paintRing(p, thumb.adjusted(-2, -2, 2, 2), tr + 2, c.ink);
}

void LarkSegmentedToggleView::keyPressEvent(QKeyEvent *event)
{
    const int n = int(m_labels.size());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int next = -1;
    switch (event->key()) {
    case Qt::Key_Left:
        next = m_selected + (rtl ? 1 : -1);
        break;
    case Qt::Key_Right:
        next = m_selected + (rtl ? -1 : 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = n - 1;
        break;
    default:
        View::keyPressEvent(event);
        return;
    }
    // Accepted even when the selection can't move, so an arrow pressed at either end isn't passed
    // on to the parent.
    event->accept();
    // There is no wrapping: Left on the first segment gives -1 and stops here. With no segments,
    // Home gives 0 and End gives -1, and both are turned away too.
    if (next < 0 || next >= n || next == m_selected)
        return;
    choose(next);
}
