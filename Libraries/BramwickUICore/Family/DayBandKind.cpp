/*
 * Converts day band kinds to raw strings and back. The reverse lookup compares against the forward
 * one, so each string is written in one place only.
 */
#include "BramwickUICore/Family/DayBandKind.h"

namespace BramwickUICore {

QString rawValue(DayBandKind kind)
{
    switch (kind) {
    case DayBandKind::span:
        return QStringLiteral("span");
    case DayBandKind::meeting:
        return QStringLiteral("meeting");
    case DayBandKind::recording:
        return QStringLiteral("recording");
    case DayBandKind::sleep:
        return QStringLiteral("sleep");
    case DayBandKind::payment:
        return QStringLiteral("payment");
    case DayBandKind::marker:
        return QStringLiteral("marker");
    }
    return {};
}

std::optional<DayBandKind> dayBandKind(const QString& raw)
{
    // The match is exact and case-sensitive, so "Sleep" gives no kind. A kind left out of
    // allDayBandKinds would convert to a string but not back.
    for (DayBandKind kind : allDayBandKinds)
        if (rawValue(kind) == raw)
            return kind;
    return std::nullopt;
}

} // namespace BramwickUICore
