#include "BramwickUICore/Family/DayBandLayout.h"

namespace BramwickUICore::DayBandLayout {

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

} // namespace BramwickUICore::DayBandLayout
