#pragma once

#include "Platform/CalendarDay.h"

#include <QString>

#include <array>
#include <optional>

namespace BramwickUICore {

// The day a family view shows.
enum class LinkDayChoice { today, yesterday };

inline constexpr std::array<LinkDayChoice, 2> allLinkDayChoices{LinkDayChoice::today, LinkDayChoice::yesterday};

QString rawValue(LinkDayChoice day);
std::optional<LinkDayChoice> linkDayChoice(const QString& raw);

std::optional<LinkDayChoice> previous(LinkDayChoice day);
std::optional<LinkDayChoice> next(LinkDayChoice day);

// The calendar day in `zone`, midnight to midnight.
Platform::DateInterval interval(LinkDayChoice day, const QDateTime& now, const QTimeZone& zone);

} // namespace BramwickUICore
