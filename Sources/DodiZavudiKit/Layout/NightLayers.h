/*
 * Keeps the set of hidden layer ids as its only state and derives the rest from it on request,
 * against a view that the caller supplies.
 */
#pragma once

#include "DodiZavudiKit/Models/Dashboard/DayNightView.h"

#include <QSet>

namespace DodiZavudiKit {

// Which layers of the night chart the user switched off, and what the chart shows because of it.
struct NightLayers {
    enum class AxisSide { left, right };

    struct Row {
        QString color;
        QString name;
        QString text;
        bool operator==(const Row&) const = default;
    };

    // Ids are stored when switched off, so an empty set shows everything and a layer not seen
    // before starts out visible.
    QSet<QString> hidden;

    void toggle(const QString& id);
    // Looks only at the set; whether the view has such a layer at all is checked separately, as
    // showsStages() does.
    bool shows(const QString& id) const { return !hidden.contains(id); }
    bool showsStages(const DayNightView& view) const;
    QList<DayNightView::Line> visibleLines(const DayNightView& view) const;
    AxisSide axisSide(const QString& lineID, const DayNightView& view) const;
    double areaTop(const DayNightView& view) const;
    bool showsScrubArea(const DayNightView& view) const;
    QList<Row> rows(qint64 index, const DayNightView& view) const;

    static qint64 scrubIndex(double ratio, qint64 count);
    // The comparison is strict: a ratio of exactly 0.62 does not flip.
    static bool tipFlipsLeft(double ratio) { return ratio > 0.62; }

    bool operator==(const NightLayers&) const = default;
};

} // namespace DodiZavudiKit
