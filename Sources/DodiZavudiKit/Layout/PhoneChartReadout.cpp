/*
 * Picks the text above a phone chart, trying the selected point first and the tab's headline
 * second. An index out of range or a point without rows falls through to the headline.
 */
#include "DodiZavudiKit/Layout/PhoneChartReadout.h"

namespace DodiZavudiKit {

std::optional<PhoneChartReadout> PhoneChartReadout::of(const ChartTab& tab, std::optional<qint64> selected)
{
    if (selected && *selected >= 0 && *selected < tab.points.size()) {
        const ChartPoint& point = tab.points[qsizetype(*selected)];
        if (!point.rows.isEmpty()) {
            QString value = point.rows[0].text;
            // Only the first two rows are used, joined by a middle dot; further rows are left out.
            if (point.rows.size() > 1)
                value += QStringLiteral(" \u00B7 ") + point.rows[1].text;
            return PhoneChartReadout{point.date, value, point.day};
        }
    }
    if (tab.headline)
        return PhoneChartReadout{tab.headline->label, tab.headline->value, std::nullopt};
    return std::nullopt;
}

} // namespace DodiZavudiKit
