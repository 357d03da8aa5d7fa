#pragma once

#include "DodiZavudiKit/Models/Chart/ChartTickAnchor.h"

#include <QList>
#include <QString>

#include <optional>

namespace DodiZavudiKit {

// The brushed window of the chart focus view: point indices lower … upper of a series of count points,
// with the brush's geometry (two handles 8 points wide on a track of width − 8).
struct FocusRange {
    enum class Handle { lower, upper, body };

    struct Tick {
        qint64 index = 0;
        QString text;
        ChartTickAnchor anchor = ChartTickAnchor::middle;
        bool operator==(const Tick&) const = default;
    };

    static constexpr double handleWidth = 8;

    qint64 lower = 0;
    qint64 upper = 0;
    qint64 count = 0;

    FocusRange() = default;
    // Repairs the arguments into a valid window.
    FocusRange(qint64 lower, qint64 upper, qint64 count);

    static FocusRange all(qint64 count) { return FocusRange(0, count - 1, count); }
    bool isAll() const;

    static double handleX(qint64 index, double width, qint64 count);
    static qint64 index(double x, double width, qint64 count);

    std::optional<Handle> target(double x, double width) const;
    FocusRange dragged(Handle handle, qint64 toIndex) const;
    FocusRange dragging(Handle handle, double from, double by, double width) const;
    FocusRange shifted(qint64 by) const { return dragged(Handle::body, lower + by); }
    QList<Tick> ticks(const QList<QString>& dates) const;

    bool operator==(const FocusRange&) const = default;

private:
    qint64 last() const { return count - 1; }
};

} // namespace DodiZavudiKit
