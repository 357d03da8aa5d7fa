/*
 * Sets the fold state for an opened day and topic, folding again when either differs from the last
 * opening.
 */
#include "DodiZavudiKit/Dashboard/DayPartFold.h"

namespace DodiZavudiKit {

void DayPartFold::open(const QString& day, std::optional<ChartTopic> topic)
{
    const QString newKey = day + QLatin1Char('|') + (topic ? rawValue(*topic) : QString());
    if (key != newKey)
        expanded = false;
    key = newKey;
    workoutTopic = topic == ChartTopic::workout;
}

} // namespace DodiZavudiKit
