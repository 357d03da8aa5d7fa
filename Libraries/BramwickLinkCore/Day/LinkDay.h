#pragma once

#include "BramwickLinkCore/JSON/RawValue.h"
#include "Platform/CalendarDay.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace BramwickLinkCore {

// The day a "day.entries" request asks for.
enum class LinkDay { today, yesterday };

inline QString rawValue(LinkDay day)
{
    return day == LinkDay::today ? QStringLiteral("today") : QStringLiteral("yesterday");
}
template <> std::optional<LinkDay> fromRaw<LinkDay>(const QString& text);

using Platform::DateInterval;

// The local calendar day in `zone`: 23 or 25 hours long on a daylight-saving change.
DateInterval interval(LinkDay day, const QDateTime& now, const QTimeZone& zone);

} // namespace BramwickLinkCore
