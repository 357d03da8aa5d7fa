#pragma once

#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"

namespace DodiZavudiKit {

struct DashboardLayoutOps {
    // Every section in its declaration order, none hidden.
    static DashboardLayout standard();
    // The section moved to the index, clamped to the list; unchanged when it is not in the order.
    static DashboardLayout move(DashboardLayout layout, DashboardSectionID section, qint64 index);
    // Hidden sections are shown; visible ones go to the end of the hidden list.
    static DashboardLayout toggle(DashboardLayout layout, DashboardSectionID section);
    // Grid rows of the editor: a half-width row pairs only with a directly following half-width row.
    static QList<QList<qsizetype>> editRowSpans(const QList<bool>& halfWidth, bool singleColumn);
};

} // namespace DodiZavudiKit
