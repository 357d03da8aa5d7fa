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
    const QDate today = now.toTimeZone(zone).date();
    const QDate first = day == LinkDay::today ? today : today.addDays(-1);
    const QDateTime start = first.isValid() ? first.startOfDay(zone) : today.startOfDay(zone);
    const QDateTime next = start.toTimeZone(zone).date().addDays(1).startOfDay(zone);
    return {start, next.isValid() ? next : start.addSecs(86400)};
}

} // namespace BramwickLinkCore
