/*
 * Copies the ranges into menu entries in their order and selects the first one whose days match
 * the period shown. Without a match nothing is selected and the title is the fallback.
 */
#include "DodiZavudiKit/Layout/PeriodMenuModel.h"

namespace DodiZavudiKit {

PeriodMenuModel::PeriodMenuModel(const QList<DashboardRange>& ranges, qint64 days)
{
    entries.reserve(ranges.size());
    for (const DashboardRange& range : ranges) {
        entries.append({range.days, range.label});
        if (!selected && range.days == days)
            selected = entries.last();
    }
}

QString PeriodMenuModel::title(const QString& fallback) const { return selected ? selected->label : fallback; }

} // namespace DodiZavudiKit
