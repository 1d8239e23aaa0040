/*
 * Flows items into rows and derives the height from the width. One routine, place(), serves both
 * measuring and positioning, so the height reported for a width comes from the same row breaks
 * that setGeometry() applies. Changes to the items or settings invalidate the layout so that it is
 * computed again. The layout owns its items until takeAt() hands one over.
 */
#include "toolkit/wrap_layout.h"

#include <QWidget>
#include <algorithm>

WrapLayout::WrapLayout(QWidget *parent, int spacing, int runSpacing)
    : QLayout(parent), m_spacing(spacing), m_runSpacing(runSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout()
{
    // takeAt() returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapLayout::setSpacing(int spacing)
{
    m_spacing = spacing;
    invalidate();
}

void WrapLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *WrapLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem *WrapLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

int WrapLayout::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::sizeHint() const
{
    // One row of everything: the width it would like; the height follows from heightForWidth.
    int w = 0;
    int h = 0;
    int shown = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        // Spacing is added from the second visible item on: three items 50 wide with spacing 8
        // give 50 + 58 + 58 = 166.
        w += s.width() + (shown++ > 0 ? m_spacing : 0);
        h = std::max(h, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

QSize WrapLayout::minimumSize() const
{
    QSize size;
    // The largest single item is enough, because rows can break between any two items.
    for (QLayoutItem *item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

void WrapLayout::setRunAlignment(RunAlignment alignment)
{
    m_runAlignment = alignment;
    invalidate();
}

void WrapLayout::setCrossCentred(bool centred)
{
    m_crossCentred = centred;
    invalidate();
}

int WrapLayout::place(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    struct Placed {
        QLayoutItem *item;
        QSize size;
        int x;
    };
    QList<Placed> row;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    // Places the gathered row at y, its free width given out by the run alignment.
    const auto flush = [&] {
        if (apply && !row.isEmpty()) {
            const int free = std::max(0, area.width() - x);
            int lead = 0;
            int extra = 0;
            if (m_runAlignment == RunAlignment::center)
                lead = free / 2;
            else if (m_runAlignment == RunAlignment::spaceAround) {
                // With 30 free and three items, extra is 10 and lead 5, so the items shift by 5,
                // 15 and 25, and 5 remains at the end.
                extra = free / int(row.size());
                lead = extra / 2;
            }
            for (int i = 0; i < row.size(); ++i) {
                const Placed &p = row[i];
                const int at = p.x + lead + i * extra;
                // QRect::right() is one less than left plus width, hence the + 1: in an area 100
                // wide from 0, a first item 30 wide lands at 70.
                const int left = rtl ? area.right() + 1 - at - p.size.width() : area.left() + at;
                const int top = area.top() + y + (m_crossCentred ? (rowHeight - p.size.height()) / 2 : 0);
                p.item->setGeometry(QRect(QPoint(left, top), p.size));
            }
        }
        row.clear();
    };
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize s = item->sizeHint();
        s.setWidth(std::min(s.width(), std::max(0, area.width())));
        // An exact fit stays: at width 100 and spacing 8, two items of 46 share a row, while 46
        // and 47 break. The empty-row test keeps a first item from opening a blank row.
        if (!row.isEmpty() && x + m_spacing + s.width() > area.width()) {
            flush();
            y += rowHeight + m_runSpacing;
            x = 0;
            rowHeight = 0;
        }
        if (!row.isEmpty())
            x += m_spacing;
        row << Placed{item, s, x};
        x += s.width();
        rowHeight = std::max(rowHeight, s.height());
    }
    // The last row has no successor to trigger its placing; y still points at its top, so the
    // returned height has no trailing run spacing.
    flush();
    const QMargins m = contentsMargins();
    return y + rowHeight + m.top() + m.bottom();
}
