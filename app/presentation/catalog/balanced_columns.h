#pragma once
// Spreads groups over up to two columns by weight: as many columns as fit at the minimum width, each
// child into the column with the lowest total so far (ties to the first), columns top-aligned.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>

struct BalancedColumnsConfig {
    QList<QWidget *> children{};
    QList<int> weights{};  // one per child, same order
    int minColumnWidth = 360;
    int maxColumns = 2;
    int gap = 24;
};

// Takes ownership of its children; mirrored right-to-left.
class BalancedColumns : public View, public Configurable<BalancedColumnsConfig> {
    Q_OBJECT
public:
    explicit BalancedColumns(BalancedColumnsConfig config = {}, QWidget *parent = nullptr);

    // floor((width + gap) / (minColumnWidth + gap)), within 1 and maxColumns.
    static int columnCount(qreal width, int minColumnWidth, int maxColumns, int gap);
    // The children's indices per column, in placement order. One column, or fewer than two children:
    // everything in the first.
    static QList<QList<int>> place(const QList<int> &weights, int columns);

    // At the current width.
    int columns() const;
    QList<QList<QWidget *>> shownColumns() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const BalancedColumnsConfig &previous) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QList<int>> placementFor(int width) const;
    int columnWidth(int width, int columns) const;
    static int childHeight(QWidget *child, int width);
    void relayout();
};
