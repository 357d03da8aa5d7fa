/*
 * Handles the choice between today and yesterday: its text form, the steps between the two and the
 * time interval each covers. Parsing reuses `rawValue`, so unknown text gives nullopt.
 */
#include "BramwickUICore/Family/LinkDayChoice.h"

namespace BramwickUICore {

QString rawValue(LinkDayChoice day)
{
    return day == LinkDayChoice::today ? QStringLiteral("today") : QStringLiteral("yesterday");
}

std::optional<LinkDayChoice> linkDayChoice(const QString& raw)
{
    for (LinkDayChoice day : allLinkDayChoices)
        if (rawValue(day) == raw)
            return day;
    return std::nullopt;
}

std::optional<LinkDayChoice> previous(LinkDayChoice day)
{
    // Yesterday is the earliest choice, so there is no step back from it.
    return day == LinkDayChoice::today ? std::optional(LinkDayChoice::yesterday) : std::nullopt;
}

std::optional<LinkDayChoice> next(LinkDayChoice day)
{
    return day == LinkDayChoice::yesterday ? std::optional(LinkDayChoice::today) : std::nullopt;
}

Platform::DateInterval interval(LinkDayChoice day, const QDateTime& now, const QTimeZone& zone)
{
    // The day is worked out from `now` on each call, so an interval kept past midnight goes out of
    // date.
    return Platform::calendarDay(now, zone, day == LinkDayChoice::today ? 0 : 1);
}

} // namespace BramwickUICore
