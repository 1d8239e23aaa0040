#pragma once
// One series of a line chart: a tab label, its points oldest first, and the unit after its latest value.

#include <QList>
#include <QString>

struct LarkChartSeries {
    QString name{};
    QList<double> values{};  // at least one
    QString unit{};          // may be empty

    bool operator==(const LarkChartSeries &) const = default;

    // (last - first) / first x 100; 0 with fewer than two values or a first value of 0.
    double changePercent() const;
};
