/*
 * Measures relative change from end to end: 80, 95, 100 gives 25.
 */
#include "core/design/lark_chart_series.h"

double LarkChartSeries::changePercent() const
{
    if (values.size() < 2 || values.first() == 0)
        return 0;
    return (values.last() - values.first()) / values.first() * 100;
}
