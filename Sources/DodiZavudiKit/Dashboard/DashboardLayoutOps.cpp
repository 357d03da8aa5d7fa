/*
 * Computes changed dashboard layouts and the editor's row grouping without any shared state: the
 * layout comes in by value and the changed copy is returned, so the caller's own stays as it was.
 */
#include "DodiZavudiKit/Dashboard/DashboardLayoutOps.h"

namespace DodiZavudiKit {

DashboardLayout DashboardLayoutOps::standard() { return {allCases<DashboardSectionID>(), {}}; }

DashboardLayout DashboardLayoutOps::move(DashboardLayout layout, DashboardSectionID section, qint64 index)
{
    if (!layout.order.removeOne(section))
        return layout;
    // The bound uses the list after the removal: of 5 sections 4 remain, so index 9 becomes 4 and
    // the section goes last.
    layout.order.insert(qBound<qint64>(0, index, layout.order.size()), section);
    return layout;
}

DashboardLayout DashboardLayoutOps::toggle(DashboardLayout layout, DashboardSectionID section)
{
    if (!layout.hidden.removeOne(section))
        layout.hidden.append(section);
    return layout;
}

QList<QList<qsizetype>> DashboardLayoutOps::editRowSpans(const QList<bool>& halfWidth, bool singleColumn)
{
    QList<QList<qsizetype>> groups;
    const qsizetype n = halfWidth.size();
    for (qsizetype i = 0; i < n;) {
        if (singleColumn || !halfWidth[i] || i == n - 1) {
            groups.append(QList<qsizetype>{i});
            ++i;
        } else if (halfWidth[i + 1]) {
            groups.append(QList<qsizetype>{i, i + 1});
            i += 2;
        } else {
            // Row i + 1 is full width, so neither row can pair and both are settled: half, full,
            // half gives {0}, {1}, {2}.
            groups.append(QList<qsizetype>{i});
            groups.append(QList<qsizetype>{i + 1});
            i += 2;
        }
    }
    return groups;
}

} // namespace DodiZavudiKit
