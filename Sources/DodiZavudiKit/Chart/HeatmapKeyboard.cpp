#include "DodiZavudiKit/Chart/HeatmapKeyboard.h"

namespace DodiZavudiKit {

double HeatmapGeometry::cellSize(double width, qint64 weeks)
{
    if (weeks >= 1 && width > 0) {
        // As doubles, so a huge week count cannot overflow.
        const double count = double(weeks);
        if (width > count * minCell + (count - 1) * gap)
            return (width - (count - 1) * gap) / count;
    }
    return minCell;
}

std::optional<HeatmapCell> HeatmapKeyboard::cell(HeatmapPosition at, const HeatmapWeeks& weeks)
{
    if (at.week < 0 || at.week >= weeks.size())
        return std::nullopt;
    const auto& week = weeks[qsizetype(at.week)];
    if (at.day < 0 || at.day >= week.size())
        return std::nullopt;
    return week[qsizetype(at.day)];
}

std::optional<HeatmapPosition> HeatmapKeyboard::initialCell(const HeatmapWeeks& weeks,
                                                            const std::optional<QString>& selectedDay)
{
    std::optional<HeatmapPosition> lastInRange;
    std::optional<HeatmapPosition> lastCell;
    for (qsizetype w = 0; w < weeks.size(); ++w) {
        for (qsizetype d = 0; d < weeks[w].size(); ++d) {
            const std::optional<HeatmapCell>& found = weeks[w][d];
            if (!found)
                continue;
            const HeatmapPosition position{w, d};
            if (selectedDay && found->day == *selectedDay)
                return position;
            if (found->inRange)
                lastInRange = position;
            lastCell = position;
        }
    }
    return lastInRange ? lastInRange : lastCell;
}

HeatmapPosition HeatmapKeyboard::move(HeatmapPosition from, ArrowKey key, const HeatmapWeeks& weeks)
{
    HeatmapPosition to = from;
    switch (key) {
    case ArrowKey::left:
        --to.week;
        break;
    case ArrowKey::right:
        ++to.week;
        break;
    case ArrowKey::up:
        --to.day;
        break;
    case ArrowKey::down:
        ++to.day;
        break;
    }
    if (to.day >= 0 && to.day <= 6 && cell(to, weeks))
        return to;
    return from;
}

} // namespace DodiZavudiKit
