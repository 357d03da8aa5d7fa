#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiKit/Models/Dashboard/DayNightView.h"

#include <QSet>

namespace DodiZavudiUI {

using DodiZavudiKit::DayNightView;

// Which layers of a night the user has hidden, and what follows from that for the drawing.
struct NightLayers {
    enum class Side { left, right };

    QSet<QString> hidden;

    bool shows(const QString& id) const { return !hidden.contains(id); }
    void toggle(const QString& id);
    bool showsStages(const DayNightView& view) const;
    bool showsScrubArea(const DayNightView& view) const;
    QList<DayNightView::Line> visibleLines(const DayNightView& view) const;
    double areaTop(const DayNightView& view) const;
    // Heart-rate variability stands on the right while the heart rate is drawn beside it.
    Side axisSide(const QString& id, const DayNightView& view) const;
    // The sample a ratio of the width reads; non-finite ratios and short lists read the first.
    static qsizetype scrubIndex(double ratio, qsizetype count);
    QList<DodiZavudiKit::ChartPoint::Row> rows(qsizetype index, const DayNightView& view) const;
};

} // namespace DodiZavudiUI
