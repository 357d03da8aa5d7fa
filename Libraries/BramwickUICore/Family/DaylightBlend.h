#pragma once

#include <QDateTime>
#include <QList>
#include <QtGlobal>

#include <utility>

namespace BramwickUICore {

// The sky of the living light through the day: phases that start at an hour, and a one-hour cross-fade
// around each start, so the colours never jump. Colours are 0xRRGGBBAA words, mixed byte by byte.
namespace DaylightBlend {

struct Phase {
    double fromHour = 0;
    quint32 sky1 = 0;
    quint32 sky2 = 0;
    bool operator==(const Phase&) const = default;
};

using Sky = std::pair<quint32, quint32>;

inline constexpr double transition = 1.0;

// hour + minute / 60 + second / 3600 in the time's own zone; fractions of a second are dropped.
double hour(const QDateTime& time);
// Phases are sorted by their first hour and cover the day cyclically; `phases` must not be empty.
const Phase& phase(double hour, const QList<Phase>& phases);
Sky sky(double hour, const QList<Phase>& phases);
// t is clamped to 0...1; each byte rounds halves away from zero.
quint32 mix(quint32 a, quint32 b, double t);

} // namespace DaylightBlend
} // namespace BramwickUICore
