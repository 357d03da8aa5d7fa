/*
 * Places day band entries on the track: `lane` fixes the vertical slot and stacking order by kind,
 * and `horizontal` turns times into x and width. Both axes meet in `lane().width`, which gives
 * dots their width. `fraction` is the shared time scale, and `nextMinute` and `mockupPercent` are
 * independent helpers.
 */
#include "BramwickUICore/Family/DayBandLayout.h"

namespace BramwickUICore::DayBandLayout {

namespace {

double zIndex(DayBandKind kind)
{
    switch (kind) {
    case DayBandKind::meeting:
        return 2;
    case DayBandKind::recording:
        return 1;
    case DayBandKind::payment:
    case DayBandKind::marker:
        return 3;
    case DayBandKind::span:
    case DayBandKind::sleep:
        return 0;
    }
    return 0;
}

} // namespace

Lane lane(DayBandKind kind, bool slim)
{
    // The slim band puts every kind in one 4-point track, so only dot width and stacking still
    // differ.
    if (slim)
        return {0, slimTrackHeight, isPoint(kind) ? std::optional(6.0) : std::nullopt, 0, zIndex(kind)};
    switch (kind) {
    case DayBandKind::meeting:
        return {1, 16, std::nullopt, 0, 2};
    case DayBandKind::recording:
        return {13, 3, std::nullopt, 0, 1};
    case DayBandKind::payment:
        return {2, 14, 14.0, 2, 3};
    case DayBandKind::marker:
        return {4, 10, 10.0, 2, 3};
    case DayBandKind::span:
    case DayBandKind::sleep:
        return {3, 12, std::nullopt, 0, 0};
    }
    return {};
}

double fraction(const QDateTime& date, const Platform::DateInterval& interval)
{
    const double duration = double(interval.start.msecsTo(interval.end));
    // An empty or reversed interval gives 0 and avoids dividing by zero.
    if (duration <= 0)
        return 0;
    return std::clamp(double(interval.start.msecsTo(date)) / duration, 0.0, 1.0);
}

Horizontal horizontal(const QDateTime& start, const std::optional<QDateTime>& end, DayBandKind kind, bool slim,
                      const Platform::DateInterval& interval, double trackWidth)
{
    const double x = trackWidth * fraction(start, interval);
    // A bar without an end has no lane width either, so it becomes a 6-point mark centred on its
    // start.
    if (isPoint(kind) || !end) {
        const double w = lane(kind, slim).width.value_or(6);
        return {x - w / 2, w};
    }
    const double width = trackWidth * fraction(*end, interval) - x;
    // Over 24 hours on a 480-point track, 06:00 to 06:05 gives x 120 and width 1.67, raised to 3.
    // An end before the start also gives 3.
    return {x, width <= minSegmentWidth ? minSegmentWidth : width};
}

QDateTime nextMinute(const QDateTime& time)
{
    if (!time.isValid())
        return time;
    const QTime clock = time.time();
    QDateTime start = time;
    start.setTime(QTime(clock.hour(), clock.minute()));
    // A minute the zone skips has no start of its own; the time itself stands in.
    if (!start.isValid() || start > time)
        start = time;
    return start.addSecs(60);
}

QString mockupPercent(double hour) { return QString::asprintf("%.2f%%", hour / 24 * 100); }

} // namespace BramwickUICore::DayBandLayout
