#pragma once

#include "BramwickUICore/Family/DayBandKind.h"
#include "Platform/CalendarDay.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>

// Geometry of the day band: metrics in points, durations in seconds.
namespace BramwickUICore::DayBandLayout {

inline constexpr double expandedHeight = 53;
inline constexpr double expandedTopInset = 7;
inline constexpr double expandedBodyHeight = expandedHeight - expandedTopInset;
inline constexpr double nowLabelRise = 14;
inline constexpr double nowLabelFontSize = 10;
inline constexpr double slimHeight = 8;
inline constexpr double leadingInset = 90;
inline constexpr double trailingInset = 16;
inline constexpr double gap = 12;
inline constexpr double trackHeight = 18;
inline constexpr double slimTrackHeight = 4;
inline constexpr double nowLineWidth = 2;
inline constexpr double nowLineOverhang = 5;
inline constexpr double hoursTop = 20;
inline constexpr std::array<int, 9> hours{0, 3, 6, 9, 12, 15, 18, 21, 24};
inline constexpr double minSegmentWidth = 3;
inline constexpr double hoverScale = 1.5;
inline constexpr double expandDuration = 0.25;
// The now label sits above the now line, which reaches above the track.
inline constexpr double expandedTrackTop = expandedTopInset + nowLabelRise;
inline constexpr double nowLabelTop = expandedTrackTop - nowLineOverhang - nowLabelRise;
inline constexpr double hoursBottom = expandedHeight;

// Where an entry kind's shape sits in the track.
struct Lane {
    double top = 0;
    double height = 0;
    std::optional<double> width; // a dot's fixed width; spans take theirs from their times
    double border = 0;
    double zIndex = 0;

    bool operator==(const Lane&) const = default;
};

Lane lane(DayBandKind kind, bool slim);

// Where `date` falls in `interval`, between 0 and 1.
double fraction(const QDateTime& date, const Platform::DateInterval& interval);

struct Horizontal {
    double x = 0;
    double width = 0;
    bool operator==(const Horizontal&) const = default;
};

// Place and width on the track, from its leading edge; dots are centred on their start.
Horizontal horizontal(const QDateTime& start, const std::optional<QDateTime>& end, DayBandKind kind, bool slim,
                      const Platform::DateInterval& interval, double trackWidth);

// The items that show on the day, spans cut to it; a running span ends at `now` or the day's end.
template <typename Item, typename Start, typename End, typename IsPoint, typename Rebuild>
QList<Item> clip(const QList<Item>& items, const Platform::DateInterval& day, const QDateTime& now, Start start,
                 End end, IsPoint isPoint, Rebuild rebuild)
{
    QList<Item> kept;
    for (const Item& item : items) {
        const QDateTime from = start(item);
        const std::optional<QDateTime> to = end(item);
        if (isPoint(item)) {
            if (day.start <= from && from < day.end)
                kept.append(item);
            continue;
        }
        const QDateTime effectiveEnd = to ? *to : std::max(from, now);
        const QDateTime lo = std::max(from, day.start);
        const QDateTime hi = std::min(effectiveEnd, day.end);
        if (hi <= lo)
            continue;
        if (lo == from && hi == effectiveEnd && to)
            kept.append(item);
        else
            kept.append(rebuild(item, lo, hi));
    }
    return kept;
}

// The start of the next whole minute after `time`, in its own zone.
QDateTime nextMinute(const QDateTime& time);

// An hour of the day as a percentage of it, "12.50%".
QString mockupPercent(double hour);

} // namespace BramwickUICore::DayBandLayout
