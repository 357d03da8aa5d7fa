/*
 * Parses the two exact, case-sensitive day words, giving nothing for other text, and passes
 * calendarDay 0 for today or 1 for yesterday.
 */
#include "BramwickLinkCore/Day/LinkDay.h"

namespace BramwickLinkCore {

template <> std::optional<LinkDay> fromRaw<LinkDay>(const QString& text)
{
    if (text == u"today")
        return LinkDay::today;
    if (text == u"yesterday")
        return LinkDay::yesterday;
    return std::nullopt;
}

DateInterval interval(LinkDay day, const QDateTime& now, const QTimeZone& zone)
{
    return Platform::calendarDay(now, zone, day == LinkDay::today ? 0 : 1);
}

} // namespace BramwickLinkCore
