#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"

namespace DodiZavudiKit {

// The phone's period menu over the ranges of a dashboard answer. The selection is the entry of the
// period shown, not the answer's own selected flag.
struct PeriodMenuModel {
    // Identity: days.
    struct Entry {
        qint64 days = 0;
        QString label;
        bool operator==(const Entry&) const = default;
    };

    QList<Entry> entries;
    std::optional<Entry> selected;

    PeriodMenuModel(const QList<DashboardRange>& ranges, qint64 days);

    // The selected entry's label, else the fallback.
    QString title(const QString& fallback) const;

    bool operator==(const PeriodMenuModel&) const = default;
};

} // namespace DodiZavudiKit
