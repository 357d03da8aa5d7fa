#pragma once

#include "DodiZavudiKit/Models/Chart/ChartTopic.h"

namespace DodiZavudiKit {

// Whether the day brief opened from the workout topic is folded; reopening for the same day and topic
// keeps the user's unfolding.
struct DayPartFold {
    std::optional<QString> key;
    bool expanded = false;
    bool workoutTopic = false;

    void open(const QString& day, std::optional<ChartTopic> topic);
    void toggle() { expanded = !expanded; }
    void reset() { *this = DayPartFold(); }

    bool isFolded(bool hasWorkout) const { return hasWorkout && workoutTopic && !expanded; }
    bool appliesFold(bool hasWorkout) const { return hasWorkout && workoutTopic; }

    bool operator==(const DayPartFold&) const = default;
};

} // namespace DodiZavudiKit
