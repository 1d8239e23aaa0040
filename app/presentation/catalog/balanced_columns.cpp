/*
 * Arranges child widgets in columns of equal width, balancing them by the weights given in the
 * config rather than by measured heights. The height reported to a parent and the geometry really
 * set both go through placementFor, columnWidth and childHeight, so the two agree for the same
 * width. A new config adopts its children and then places them; a resize or a child's layout
 * request places them again. Placement is worked out afresh each time, with no stored column state
 * to keep in step.
 */
#include "presentation/catalog/balanced_columns.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

BalancedColumns::BalancedColumns(BalancedColumnsConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The empty previous config means nothing is deleted on this first run; the children are only
    // adopted and shown.
    configUpdated({});
}

int BalancedColumns::columnCount(qreal width, int minColumnWidth, int maxColumns, int gap)
{
    // Adding one gap to the width makes up for n columns having only n - 1 gaps. With a minimum of
    // 360 and a gap of 24, width 743 gives 767 / 384, so one column, and 744 gives 768 / 384, so
    // two.
    const int fit = int(std::floor((width + gap) / qreal(minColumnWidth + gap)));
    return std::clamp(fit, 1, std::max(1, maxColumns));
}

// Works in list order without sorting. Weights 3, 1, 1, 2 over two columns: the first goes left
// (3), the next two right (1, then 2), and the last right again as 2 < 3, giving {0} and {1, 2,
// 3}.
QList<QList<int>> BalancedColumns::place(const QList<int> &weights, int columns)
{
    if (columns <= 1 || weights.size() < 2) {
        QList<int> all;
        for (int i = 0; i < weights.size(); ++i)
            all << i;
        return {all};
    }
    QList<QList<int>> placed(columns);
    QList<qint64> totals(columns, 0);
    for (int i = 0; i < weights.size(); ++i) {
        int lowest = 0;
        for (int c = 1; c < columns; ++c)
            if (totals[c] < totals[lowest])
                lowest = c;
        placed[lowest] << i;
        totals[lowest] += weights[i];
    }
    return placed;
}

QList<QList<int>> BalancedColumns::placementFor(int width) const
{
    const BalancedColumnsConfig &c = config();
    // A copy, resized to the children: surplus weights are dropped, so each index that place
    // returns is valid in children.
    QList<int> weights = c.weights;
    // A missing weight counts as none.
    weights.resize(c.children.size(), 0);
    return place(weights, columnCount(width, c.minColumnWidth, c.maxColumns, c.gap));
}

int BalancedColumns::columns() const
{
    const BalancedColumnsConfig &c = config();
    return columnCount(width(), c.minColumnWidth, c.maxColumns, c.gap);
}

QList<QList<QWidget *>> BalancedColumns::shownColumns() const
{
    QList<QList<QWidget *>> shown;
    for (const QList<int> &column : placementFor(width())) {
        QList<QWidget *> views;
        for (int i : column)
            views << config().children.at(i);
        shown << views;
    }
    return shown;
}

int BalancedColumns::columnWidth(int width, int columns) const
{
    if (columns <= 1)
        return width;
    // Whole pixels only: 745 wide with a gap of 24 gives 721 / 2 = 360, and the odd pixel stays
    // unused. Gaps wider than the view give 0, not a negative width.
    return std::max(0, (width - config().gap * (columns - 1)) / columns);
}

int BalancedColumns::childHeight(QWidget *child, int width)
{
    if (child->isHidden())
        return 0;
    if (child->hasHeightForWidth())
        return child->heightForWidth(width);
    // A child without a hint keeps the height its limits give it.
    return std::clamp(child->sizeHint().height(), child->minimumHeight(), child->maximumHeight());
}

int BalancedColumns::heightForWidth(int width) const
{
    const QList<QList<int>> placed = placementFor(width);
    const int w = columnWidth(width, int(placed.size()));
    int tallest = 0;
    for (const QList<int> &column : placed) {
        int h = 0;
        for (int i : column)
            h += childHeight(config().children.at(i), w);
        tallest = std::max(tallest, h);
    }
    return tallest;
}

QSize BalancedColumns::sizeHint() const
{
    const int w = config().minColumnWidth;
    return QSize(w, heightForWidth(w));
}

QSize BalancedColumns::minimumSizeHint() const
{
    return QSize(0, 0);
}

void BalancedColumns::configUpdated(const BalancedColumnsConfig &previous)
{
    // Children missing from the new config are deleted here, so nothing else may delete a child
    // while the config still lists it.
    for (QWidget *old : previous.children)
        if (!config().children.contains(old))
            delete old;
    for (QWidget *child : config().children) {
        // Moving to a new parent hides a widget, so showing must come after this.
        child->setParent(this);
        // Under columns not shown yet a child shows with them, once laid out at its column's width.
        if (child->isHidden())
            child->show();
    }
    updateGeometry();
    // Hidden with a resize still to come (a page being built), the children are placed when it comes:
    // placing them now would lay every one out at the size the columns were made with.
    if (isVisible() || !testAttribute(Qt::WA_PendingResizeEvent))
        relayout();
}

bool BalancedColumns::event(QEvent *event)
{
    // A child's size changed: the columns' heights follow.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        relayout();
    }
    return View::event(event);
}

void BalancedColumns::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    relayout();
}

void BalancedColumns::relayout()
{
    const QList<QList<int>> placed = placementFor(width());
    const int n = int(placed.size());
    const int w = columnWidth(width(), n);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int c = 0; c < n; ++c) {
        // Mirroring keeps the column order but counts from the right: at width 744 with columns of
        // 360, column 0 lands at x 384 and column 1 at 0.
        const int x0 = n <= 1 ? 0 : c * (w + config().gap);
        const int x = rtl ? width() - x0 - w : x0;
        int y = 0;
        for (int i : placed[c]) {
            QWidget *child = config().children.at(i);
            const int h = childHeight(child, w);
            child->setGeometry(x, y, w, h);
            y += h;
        }
    }
}
