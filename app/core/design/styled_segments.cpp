/*
 * Shows options as child cells, either over a thumb sliding on a track or as wrapping pills. A
 * click on a cell and a key press on the control both end in select(), which only calls onChanged;
 * the highlight moves when the owner passes a config with another selected index. That config
 * sends the thumb to its new place, and rebuild() then matches the cells to the labels and lays
 * them out. Layout pairs cells and rectangles by index, so m_cells must be as long as the label
 * list whenever relayout() runs.
 */
#include "core/design/styled_segments.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_theme_x.h"
#include "core/design/segment_painting.h"
#include "core/design/theme_data.h"
#include "core/design/velmora/velmora_palette.h"
#include "toolkit/box_shadow.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr qreal kTrackRadius = 9;
constexpr qreal kThumbRadius = 7;
constexpr int kTrackPadding = 2;

// The click area and label of one option. It does not decide the selection: setOption() tells it
// what to draw, and a finished click is passed to the owner by index.
class OptionCell : public QWidget {
public:
    OptionCell(StyledSegments *owner, int index) : QWidget(owner), m_owner(owner), m_index(index)
    {
        AccessibleControl::setRole(this, QAccessible::RadioButton);
        // Has Qt repaint the cell when the pointer enters or leaves; the hover wash depends on it,
        // as there is no handler for either event.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }

    void setOption(const QString &label, bool selected)
    {
        m_label = label;
        m_selected = selected;
        setAccessibleName(label);
        AccessibleControl::setChecked(this, selected);
        AccessibleControl::setSelected(this, selected);
        update();
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A press of another button clears the flag, so it cancels a left click in progress.
        m_down = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_down || event->button() != Qt::LeftButton)
            return;
        m_down = false;
        // Letting go outside the cell cancels the click.
        if (rect().contains(event->position().toPoint()))
            m_owner->select(m_index);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        SegmentLook look;
        if (m_owner->uiStyle() == UiStyle::classic) {
            // Pills of their own; the adaptive look's selection is the owner's sliding thumb.
            const VelmoraColor kind = velmoraColor(themeOf(this));
            look.fill = m_selected ? VelmoraPalette::green() : VelmoraPalette::surface(kind);
            look.radius = StyledSegments::kPillRadius;
            // Black is only for an unselected pill in the light theme; the green pill and the dark
            // surface take white.
            look.ink = !m_selected && isVelmoraLight(kind) ? VelmoraPalette::black() : VelmoraPalette::white();
            look.insetH = StyledSegments::kPillInsetH;
        } else {
            look.fill = Qt::transparent;
            look.radius = kThumbRadius;
            look.ink = c.ink;
            look.insetH = 4;
        }
        look.font = m_owner->labelFont(m_selected);
        look.hover = Qt::transparent;
        if (underMouse() && !m_selected) {
            look.hover = c.ink;
            look.hover.setAlphaF(0.05);
        }
        paintSegment(p, QRectF(rect()), m_label, look);
    }

private:
    StyledSegments *m_owner;
    int m_index;
    QString m_label;
    bool m_selected = false;
    bool m_down = false;
};

}  // namespace

StyledSegments::StyledSegments(StyledSegmentsConfig config, QWidget *parent)
    : StyledView(parent), Configurable(std::move(config)), m_focus(new KeyboardFocus(this)),
      m_thumb(this, std::chrono::milliseconds(200), Curves::easeOutCubic, [this] { update(); })
{
    AccessibleControl::setRole(this, QAccessible::Grouping);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The parameter has been moved from and hides the method of the same name, so this-> is needed
    // to read the stored config.
    m_thumb.setTarget(this->config().selected);
    rebuild();
}

QFont StyledSegments::labelFont(bool selected) const
{
    QFont f = font();
    if (uiStyle() == UiStyle::classic) {
        f.setPixelSize(14);
        f.setWeight(QFont::DemiBold);
    } else {
        f.setPixelSize(13);
        f.setWeight(selected ? QFont::DemiBold : QFont::Medium);
    }
    return f;
}

// Fills rows from the start side and wraps when the next pill would pass the width. In a width of
// 200, pills 90, 90 and 60 wide get x 0 and 98, then 196 + 60 is too far, so the third opens a new
// row. The test x > 0 lets a pill wider than the control stay on its row instead of leaving an
// empty one above it.
QList<QRect> StyledSegments::pillRects(int width) const
{
    QList<QRect> rects;
    // Both states share one font in the classic style, so selecting an option never moves the
    // pills.
    const QFontMetricsF fm(labelFont(true));
    const int h = int(std::ceil(fm.height())) + 2 * kPillInsetV;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0, y = 0;
    for (const QString &label : config().labels) {
        const int w = int(std::ceil(fm.horizontalAdvance(label))) + 2 * kPillInsetH;
        if (x > 0 && x + w > width) {
            x = 0;
            y += h + kPillSpacing;
        }
        // Right to left mirrors the place within the row: a pill 90 wide at x 0 in a width of 200
        // goes to 110.
        rects.append(QRect(rtl ? width - x - w : x, y, w, h));
        x += w + kPillSpacing;
    }
    return rects;
}

int StyledSegments::heightForWidth(int width) const
{
    if (uiStyle() != UiStyle::classic)
        return kAdaptiveHeight;
    const QList<QRect> rects = pillRects(width);
    // All pills have the same height, so the last one reaches lowest. QRect::bottom() is the last
    // row of pixels inside, hence the 1.
    return rects.isEmpty() ? 0 : rects.last().bottom() + 1;
}

QSize StyledSegments::sizeHint() const
{
    if (uiStyle() != UiStyle::classic) {
        // Measured in the heavier of the two weights, to leave room for a label once it is
        // selected.
        const QFontMetricsF fm(labelFont(true));
        qreal widest = 0;
        for (const QString &l : config().labels)
            widest = std::max(widest, fm.horizontalAdvance(l));
        // Slots are equal, so the widest label sets them all: at 40.5 wide, three labels need 64.5
        // * 3 = 193.5, rounded up to 194. An empty list still counts as one slot.
        return QSize(int(std::ceil((widest + 24) * std::max<qsizetype>(1, config().labels.size()))), kAdaptiveHeight);
    }
    const QList<QRect> rects = pillRects(100000);
    const int w = rects.isEmpty() ? 0 : rects.last().right() + 1;
    return QSize(w, heightForWidth(w));
}

QSize StyledSegments::minimumSizeHint() const
{
    return QSize(0, uiStyle() == UiStyle::classic ? heightForWidth(0) : kAdaptiveHeight);
}

void StyledSegments::configUpdated(const StyledSegmentsConfig &)
{
    // The thumb slides only where it can be seen; a hidden control takes the new place at once.
    if (isVisible())
        m_thumb.setTarget(config().selected);
    else
        m_thumb.jumpTo(config().selected);
    rebuild();
}

void StyledSegments::styleChanged(UiStyle style)
{
    m_thumb.jumpTo(config().selected);
    relayout();
    // Colours and fonts differ between the styles, so each cell repaints even if its geometry
    // stays the same.
    for (QWidget *cell : m_cells)
        cell->update();
    StyledView::styleChanged(style);
}

void StyledSegments::rebuild()
{
    const QStringList &labels = config().labels;
    // Cells are reused by position. Removing and adding only at the end keeps the index each cell
    // was made with equal to its place in the list.
    while (m_cells.size() > labels.size()) {
        QWidget *cell = m_cells.takeLast();
        cell->hide();
        // onChanged may bring a config with fewer labels while a cell is still handling its click,
        // so the cell must outlive that event.
        cell->deleteLater();
    }
    while (m_cells.size() < labels.size()) {
        auto *cell = new OptionCell(this, int(m_cells.size()));
        // Qt leaves a child hidden when it is added to a parent already on show.
        cell->show();
        m_cells.append(cell);
    }
    for (int i = 0; i < m_cells.size(); ++i)
        static_cast<OptionCell *>(m_cells[i])->setOption(labels[i], i == config().selected);
    const QString fallbackName = labels.join(QStringLiteral(" / "));
    // The joined labels serve as the name until another is set. The last such default is kept in a
    // property: a name equal to it follows the new labels, and a different one is left alone.
    if (accessibleName().isEmpty() || accessibleName() == property("larkDefaultName").toString()) {
        setAccessibleName(fallbackName);
        setProperty("larkDefaultName", fallbackName);
    }
    updateGeometry();
    relayout();
    update();
}

void StyledSegments::select(int index)
{
    if (index < 0 || index >= config().labels.size())
        return;
    // Copied first, because the callback may set a new config and so replace the function while it
    // runs.
    const std::function<void(int)> onChanged = config().onChanged;
    if (onChanged)
        onChanged(index);
}

void StyledSegments::resizeEvent(QResizeEvent *)
{
    relayout();
}

void StyledSegments::relayout()
{
    const int n = int(m_cells.size());
    if (uiStyle() == UiStyle::classic) {
        const QList<QRect> rects = pillRects(width());
        for (int i = 0; i < n; ++i)
            m_cells[i]->setGeometry(rects[i]);
        return;
    }
    if (n == 0)
        return;
    const QRectF inner = QRectF(rect()).adjusted(kTrackPadding, kTrackPadding, -kTrackPadding, -kTrackPadding);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < n; ++i)
        m_cells[i]->setGeometry(segmentSlot(inner, n, i, rtl));
}

void StyledSegments::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const bool showRing = hasFocus() && m_focus->isVisible();
    if (uiStyle() == UiStyle::classic) {
        const int i = config().selected;
        if (showRing) {
            // With no valid selection the ring goes round the whole control.
            const QRect r = i >= 0 && i < m_cells.size() ? m_cells[i]->geometry() : rect();
            // On the segment itself, inside the view: grown past it, the ring was cut to a hairline.
            KeyboardFocus::paintRing(p, QRectF(r).intersected(QRectF(rect())), kPillRadius, VelmoraPalette::green());
        }
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c.track);
    p.drawRoundedRect(QRectF(rect()), kTrackRadius, kTrackRadius);
    const int n = int(m_cells.size());
    const double at = m_thumb.value();
    if (n > 0 && config().selected >= 0 && config().selected < n) {
        const QRectF inner = QRectF(rect()).adjusted(kTrackPadding, kTrackPadding, -kTrackPadding, -kTrackPadding);
        const qreal w = inner.width() / n;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The place is a fraction during a slide and counts from the start side. With three
        // segments and the thumb at 0.5, the slot is 0.5 left to right and 3 - 1 - 0.5 = 1.5 right
        // to left.
        const double slot = rtl ? n - 1 - at : at;
        const QRectF thumb(inner.left() + w * slot, inner.top(), w, inner.height());
        // The shadow is painted first so that the thumb covers its middle.
        paintBoxShadows(p, thumb, kThumbRadius, {BoxShadow{QColor(0, 0, 0, 0x1F), {0, 3}, 8, 0}});
        const bool light = themeOf(this).colorScheme.brightness == Brightness::light;
        p.setBrush(light ? c.canvas : c.line);
        p.drawRoundedRect(thumb, kThumbRadius, kThumbRadius);
        if (showRing)
            KeyboardFocus::paintRing(p, thumb, kThumbRadius, c.ink);
    } else if (showRing) {
        KeyboardFocus::paintRing(p, QRectF(rect()), kTrackRadius, c.ink);
    }
}

void StyledSegments::keyPressEvent(QKeyEvent *event)
{
    const int n = int(config().labels.size());
    const int current = config().selected;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int next;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Left and Right follow the screen and so swap right to left, while Up and Down keep to
        // the list order. From option 1 in such a layout, Left gives 2 and Up gives 0. With
        // nothing selected, an arrow picks the first option.
        next = current < 0 ? 0 : (rtl && event->key() == Qt::Key_Left ? current + 1 : current - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        next = current < 0 ? 0 : (rtl && event->key() == Qt::Key_Right ? current - 1 : current + 1);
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
        event->accept();
        if (current >= 0)
            select(current);
        return;
    default:
        StyledView::keyPressEvent(event);
        return;
    }
    event->accept();
    // std::clamp needs an upper bound no lower than 0, which n - 1 is not for an empty list.
    if (n == 0)
        return;
    next = std::clamp(next, 0, n - 1);
    // A step past either end is clamped back to the current option and calls nothing: from option
    // 0, Up gives -1, then 0.
    if (next != current)
        select(next);
}
